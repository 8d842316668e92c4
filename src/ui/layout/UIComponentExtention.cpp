/*
 * Thin wrappers that test the target before they use it, so a null one gives a null tween or no
 * effect. The tween makers pass their arguments on to Tweens in the order received.
 */
#include "ui/layout/UIComponentExtention.h"

#include "platform/engine/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"

using platform::tween::TweenPtr;
using platform::tween::Tweens;

TweenPtr UIComponentExtention::DOFade(platform::uikit::CanvasGroup* group, float paramIndex, float value) {
    if (!group) return nullptr;
    return Tweens::Fade(group, paramIndex, value);
}

TweenPtr UIComponentExtention::DOFade(platform::uikit::Text* text, float paramIndex, float value) {
    if (!text) return nullptr;
    return Tweens::Fade(text, paramIndex, value);
}

TweenPtr UIComponentExtention::DOSizeDelta(platform::uikit::RectTransform* rect, float x, float y, float duration,
                                           platform::tween::Ease ease) {
    if (!rect) return nullptr;
    auto tween = Tweens::Size(rect, {x, y}, duration);
    // Set on the new tween before it is returned, so the caller gets it with the ease already
    // chosen.
    tween->SetEase(ease);
    return tween;
}

void UIComponentExtention::SetSize(platform::engine::SpriteRenderer* renderer, float x, float y) {
    if (renderer) renderer->SetSize({x, y});
}

void UIComponentExtention::SetSpriteRendererAlpha(platform::engine::SpriteRenderer* renderer, float alpha) {
    keptColor.a = alpha;
    // Replaces the renderer's whole colour, so a tint it had before gives way to white.
    if (renderer) renderer->SetColor(keptColor);
}
