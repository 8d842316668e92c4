/*
 * Plays a press effect by handing three actions to the object's event trigger: press tweens to a
 * smaller scale, release and exit tween back to baseScale. One tween is kept at a time, and the
 * actions are bound to this component, so OnDestroy has to take them out again.
 */
#include "ui/input/ClickAnimation.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "ui/input/UIEventTrigger.h"

using platform::uikit::PointerEventData;

void ClickAnimation::Start() {
    uiEventTrigger = UIEventTrigger::Add(&transform(), true);
    UIEventTrigger* trigger = uiEventTrigger.Get();
    trigger->onPointerDown = Delegate<PointerEventData*>::Bind(this, &ClickAnimation::OnPress);
    trigger->onPointerUp = Delegate<PointerEventData*>::Bind(this, &ClickAnimation::OnRelease);
    trigger->onPointerExit = Delegate<PointerEventData*>::Bind(this, &ClickAnimation::OnRelease);
}

void ClickAnimation::OnDestroy() {
    if (tween_) tween_->Kill();
    UIEventTrigger* trigger = uiEventTrigger.Get();
    if (!trigger) return;
    trigger->onPointerDown = nullptr;
    trigger->onPointerUp = nullptr;
    trigger->onPointerExit = nullptr;
}

void ClickAnimation::OnPress(PointerEventData*) {
    // A base scale of 1 shrinks to 0.8 in x and y. animationSpeed is passed as a duration, so a
    // larger value is slower.
    ScaleTo({baseScale.x * 0.8f, baseScale.y * 0.8f, baseScale.z}, animationSpeed);
}

void ClickAnimation::OnRelease(PointerEventData*) { ScaleTo(baseScale, 0.2f); }

// The newer tween replaces the running one: a short press tween must not end after the
// release tween and leave the object shrunk.
void ClickAnimation::ScaleTo(platform::engine::Vector3 scale, float duration) {
    if (tween_) tween_->Kill();
    tween_ = platform::tween::Tweens::Scale(&transform(), scale, duration);
}
