/*
 * Passes each event of the object on to the action of the same kind, if one is set, and makes
 * clicks out of pointer releases.
 */
#include "ui/input/UIEventTrigger.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Time;

// Gives nullptr for a null transform or one without an object, so a caller that chains on the
// result must check it.
UIEventTrigger* UIEventTrigger::Add(platform::engine::Transform* transform, bool isBlockEvent) {
    if (!transform || !transform->sceneObject()) return nullptr;
    auto* trigger = transform->sceneObject()->GetOrAddComponent<UIEventTrigger>();
    trigger->isBlockEvent = isBlockEvent;
    return trigger;
}

void UIEventTrigger::OnPointerDown(PointerEventData& e) {
    if (onPointerDown) onPointerDown(&e);
}

void UIEventTrigger::OnPointerUp(PointerEventData& e) {
    if (onPointerUp) onPointerUp(&e);
    // The up action has already run at this point; a release that ends a drag stops here and
    // leaves clickTime as it was.
    if (e.dragging) return;
    // The last frame's length is allowed on top, so a release every clickInvertal exactly still
    // counts however the frames fall.
    const float now = Time::unscaledTime();
    if (now - clickTime - Time::unscaledDeltaTime() < clickInvertal) return;
    // Only an accepted release moves clickTime, so rejected taps do not push the next click
    // further away. It is stored even when no click action is set.
    clickTime = now;
    if (onPointerClick) onPointerClick(&e);
}

void UIEventTrigger::OnPointerEnter(PointerEventData& e) {
    if (onPointerEnter) onPointerEnter(&e);
}
void UIEventTrigger::OnPointerExit(PointerEventData& e) {
    if (onPointerExit) onPointerExit(&e);
}
void UIEventTrigger::OnSelect(BaseEventData& e) {
    if (onSelect) onSelect(&e);
}
void UIEventTrigger::OnUpdateSelected(BaseEventData& e) {
    if (onUpdateSelect) onUpdateSelect(&e);
}
void UIEventTrigger::OnBeginDrag(PointerEventData& e) {
    if (onBeginDrag) onBeginDrag(&e);
}
void UIEventTrigger::OnDrag(PointerEventData& e) {
    if (onDrag) onDrag(&e);
}
void UIEventTrigger::OnEndDrag(PointerEventData& e) {
    if (onEndDrag) onEndDrag(&e);
}
