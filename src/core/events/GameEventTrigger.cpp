/*
 * Handles the pointer side of the trigger. A press restarts the long-press clock, each drag event
 * checks it, and every pointer event is passed on with the current mouse position. No timer runs,
 * so a long press is noticed only when a drag event arrives.
 */
#include "core/events/GameEventTrigger.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MouseEventDispatcher.h"
#include "platform/engine/scene/SceneObject.h"

// Gives null for a missing or destroyed transform, so callers must check the result.
GameEventTrigger* GameEventTrigger::Add(platform::engine::Transform* transform) {
    if (!transform || transform->IsDestroyed()) return nullptr;
    return transform->sceneObject()->GetOrAddComponent<GameEventTrigger>();
}

void GameEventTrigger::OnEnable() { platform::engine::MouseEventDispatcher::Ensure(); }

platform::engine::Vector3 GameEventTrigger::PointerPosition() {
    const auto p = platform::engine::Engine::Current().input().mousePosition;
    return {p.x, p.y, 0};
}

void GameEventTrigger::OnMouseDown() {
    // The state is reset before the relay, so the onMouseDown callback already sees the new press.
    mIsTriggerLongPress = false;
    mLastPressTime = platform::engine::Time::unscaledTime();
    Relay(onMouseDown, PointerPosition());
}

void GameEventTrigger::OnMouseDrag() {
    Relay(onMouseDrag, PointerPosition());
    if (mIsTriggerLongPress) return;
    // With a limit of 0.6, a press at 10.0 does nothing on a drag at 10.5 and reports a long press
    // on one at 10.7.
    if (platform::engine::Time::unscaledTime() - mLastPressTime < s_LongPressTriggerTime) return;
    // Set before the callback runs, so even a callback that throws is not called again for the
    // same press.
    mIsTriggerLongPress = true;
    Relay(onMouseLongPress, PointerPosition());
}

void GameEventTrigger::OnMouseOver() { Relay(onMouseOver, PointerPosition()); }

void GameEventTrigger::OnMouseUp() { Relay(onMouseUp, PointerPosition()); }
