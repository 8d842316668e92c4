#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
class SpriteRenderer;
}
namespace platform::uikit {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform::uikit

// Fading, resizing and tinting shortcuts the scripts call. Each tween maker returns the tween,
// or none for a missing target. Main thread only.
class UIComponentExtention {
public:
    // paramIndex is the end alpha, value the duration (the order the scripts pass them in).
    static platform::tween::TweenPtr DOFade(platform::uikit::CanvasGroup* group, float paramIndex, float value);
    static platform::tween::TweenPtr DOFade(platform::uikit::Text* text, float paramIndex, float value);
    static platform::tween::TweenPtr DOSizeDelta(platform::uikit::RectTransform* rect, float x, float y, float duration,
                                                 platform::tween::Ease ease);
    static void SetSize(platform::engine::SpriteRenderer* renderer, float x, float y);
    // White with that alpha.
    static void SetSpriteRendererAlpha(platform::engine::SpriteRenderer* renderer, float alpha);

private:
    // The tint kept between calls; only its alpha ever changes.
    static inline platform::engine::Color keptColor{1, 1, 1, 1};
};
