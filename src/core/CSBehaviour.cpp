/*
 * Forwards engine callbacks to CSEventManager as events, passing the pause and focus flags along.
 * FixedUpdate also derives a slower event by summing the fixed time steps in tenthTime.
 */
#include "core/CSBehaviour.h"

#include "core/events/CSEventManager.h"
#include "platform/engine/EngineState.h"

void CSBehaviour::Update() { CSEventManager::Dispatch(CSEventType::Update); }
void CSBehaviour::LateUpdate() { CSEventManager::Dispatch(CSEventType::LateUpdate); }

void CSBehaviour::FixedUpdate() {
    CSEventManager::Dispatch(CSEventType::FixedUpdate);
    tenthTime += platform::engine::Time::fixedDeltaTime();
    // With steps of 0.03 the sum passes the limit on the fourth step, at 0.12, and restarts from
    // 0. At most one such event is raised per fixed step.
    if (tenthTime >= 0.1f) {
        tenthTime = 0;  // the excess is dropped
        CSEventManager::Dispatch(CSEventType::FixedUpdateTenth);
    }
}

void CSBehaviour::OnApplicationPause(bool paused) { CSEventManager::Dispatch(CSEventType::OnApplicationPause, paused); }
void CSBehaviour::OnApplicationFocus(bool focused) {
    CSEventManager::Dispatch(CSEventType::OnApplicationFocus, focused);
}
void CSBehaviour::OnApplicationQuit() { CSEventManager::Dispatch(CSEventType::OnApplicationQuit); }
