/*
 * Builds ready-made tweens from a getter, a setter and an end value, and registers them with the
 * manager. The object versions capture raw pointers in their functions and pass the same object as
 * target. That link matters: Advance and Kill test for a lost target before they call OnStart or
 * Apply, so the functions are not run on a destroyed object.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/RectTransform.h"

namespace platform::tween {

namespace {
// Shared last step of the value tweens. The start value is not read here but in OnStart, so a
// delay, ease or From value chained onto the returned tween still takes effect. Without a target
// the tween is not tied to any object's life.
template <class T>
ValueTweenPtr<T> Make(std::function<T()> get, std::function<void(const T&)> set, T end, float duration,
                      engine::Object* target) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    if (target) t->SetTarget(target);
    TweenManager::Instance().Add(t);
    return t;
}
}  // namespace

// The general forms have no target, so whatever the two functions capture must outlive the tween.
// To end such a tween through Kill, give it an id or target first.
ValueTweenPtr<float> Tweens::To(std::function<float()> get, std::function<void(const float&)> set, float end,
                                float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration, nullptr);
}
ValueTweenPtr<engine::Vector2> Tweens::To(std::function<engine::Vector2()> get,
                                          std::function<void(const engine::Vector2&)> set, engine::Vector2 end,
                                          float duration) {
    return Make<engine::Vector2>(std::move(get), std::move(set), end, duration, nullptr);
}
ValueTweenPtr<engine::Vector3> Tweens::To(std::function<engine::Vector3()> get,
                                          std::function<void(const engine::Vector3&)> set, engine::Vector3 end,
                                          float duration) {
    return Make<engine::Vector3>(std::move(get), std::move(set), end, duration, nullptr);
}
// Blends all four channels, alpha included.
ValueTweenPtr<engine::Color> Tweens::To(std::function<engine::Color()> get,
                                        std::function<void(const engine::Color&)> set, engine::Color end,
                                        float duration) {
    return Make<engine::Color>(std::move(get), std::move(set), end, duration, nullptr);
}

ValueTweenPtr<engine::Vector3> Tweens::Scale(engine::Transform* t, engine::Vector3 end, float duration) {
    return Make<engine::Vector3>([t] { return t->localScale(); },
                                 [t](const engine::Vector3& v) { t->SetLocalScale(v); }, end, duration, t);
}
// The end is the same on each axis, but each axis keeps its own start: from (1, 2, 4) to 2, y
// stays still while x grows and z shrinks.
ValueTweenPtr<engine::Vector3> Tweens::Scale(engine::Transform* t, float end, float duration) {
    return Scale(t, engine::Vector3(end), duration);
}
// Writes the whole vector at each step, so of two running moves on one transform the one advanced
// later in the frame wins.
ValueTweenPtr<engine::Vector3> Tweens::LocalMove(engine::Transform* t, engine::Vector3 end, float duration) {
    return Make<engine::Vector3>([t] { return t->localPosition(); },
                                 [t](const engine::Vector3& v) { t->SetLocalPosition(v); }, end, duration, t);
}
ValueTweenPtr<engine::Vector2> Tweens::AnchorPos(uikit::RectTransform* t, engine::Vector2 end, float duration) {
    return Make<engine::Vector2>([t] { return t->anchoredPosition(); },
                                 [t](const engine::Vector2& v) { t->SetAnchoredPosition(v); }, end, duration, t);
}
ValueTweenPtr<engine::Vector2> Tweens::Size(uikit::RectTransform* t, engine::Vector2 end, float duration) {
    return Make<engine::Vector2>([t] { return t->sizeDelta(); }, [t](const engine::Vector2& v) { t->SetSizeDelta(v); },
                                 end, duration, t);
}
ValueTweenPtr<float> Tweens::Fade(uikit::CanvasGroup* g, float end, float duration) {
    return Make<float>([g] { return g->alpha(); }, [g](const float& v) { g->SetAlpha(v); }, end, duration, g);
}
ValueTweenPtr<float> Tweens::Fade(uikit::Graphic* g, float end, float duration) {
    return Make<float>([g] { return g->color().a; },
                       [g](const float& v) {
                           // The colour is read again at each step and only its alpha replaced, so
                           // changes that other code makes to red, green or blue during the fade
                           // are kept.
                           auto c = g->color();
                           c.a = v;
                           g->SetColor(c);
                       },
                       end, duration, g);
}
// Writes alpha as well, so it competes with a Fade running on the same graphic.
ValueTweenPtr<engine::Color> Tweens::Colour(uikit::Graphic* g, engine::Color end, float duration) {
    return Make<engine::Color>([g] { return g->color(); }, [g](const engine::Color& c) { g->SetColor(c); }, end,
                               duration, g);
}

// The sequence is registered while still empty. Fill it before the next Tick: with duration 0 its
// first Advance would complete it at once, and items added later would not play.
std::shared_ptr<Sequence> Tweens::MakeSequence() {
    auto s = std::make_shared<Sequence>();
    s->SetEase(Ease::Linear);
    TweenManager::Instance().Add(s);
    return s;
}

// Matches a target or an id and returns how many tweens it ended. Tweens inside a sequence are not
// reached by their own key; end the sequence instead.
int Tweens::Kill(const void* key, bool complete) { return TweenManager::Instance().Kill(key, complete); }
int Tweens::KillAll(bool complete) { return TweenManager::Instance().KillAll(complete); }

}  // namespace platform::tween
