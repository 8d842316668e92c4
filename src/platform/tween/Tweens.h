#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
class Transform;
}
namespace platform::uikit {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace platform::uikit

namespace platform::tween {

template <class T>
using ValueTweenPtr = std::shared_ptr<ValueTween<T>>;

// Makers of tweens; each is added to the current engine's manager and starts next frame.
struct Tweens {
    static ValueTweenPtr<float> To(std::function<float()> get, std::function<void(const float&)> set, float end,
                                   float duration);
    static ValueTweenPtr<engine::Vector2> To(std::function<engine::Vector2()> get,
                                             std::function<void(const engine::Vector2&)> set, engine::Vector2 end,
                                             float duration);
    static ValueTweenPtr<engine::Vector3> To(std::function<engine::Vector3()> get,
                                             std::function<void(const engine::Vector3&)> set, engine::Vector3 end,
                                             float duration);
    static ValueTweenPtr<engine::Color> To(std::function<engine::Color()> get,
                                           std::function<void(const engine::Color&)> set, engine::Color end,
                                           float duration);

    // On targets; the target is set, so the tween ends with its object.
    static ValueTweenPtr<engine::Vector3> Scale(engine::Transform* t, engine::Vector3 end, float duration);
    static ValueTweenPtr<engine::Vector3> Scale(engine::Transform* t, float end, float duration);
    static ValueTweenPtr<engine::Vector3> LocalMove(engine::Transform* t, engine::Vector3 end, float duration);
    static ValueTweenPtr<engine::Vector2> AnchorPos(uikit::RectTransform* t, engine::Vector2 end, float duration);
    static ValueTweenPtr<engine::Vector2> Size(uikit::RectTransform* t, engine::Vector2 end, float duration);
    static ValueTweenPtr<float> Fade(uikit::CanvasGroup* g, float end, float duration);
    static ValueTweenPtr<float> Fade(uikit::Graphic* g, float end, float duration);
    static ValueTweenPtr<engine::Color> Colour(uikit::Graphic* g, engine::Color end, float duration);

    static std::shared_ptr<Sequence> MakeSequence();
    // Kill by target (the object passed to a target maker or SetTarget) or id.
    static int Kill(const void* targetOrId, bool complete = false);
    static int KillAll(bool complete = false);
};

}  // namespace platform::tween
