/*
 * Adds up frame time and destroys the owning object in the first update that reaches the limit.
 */
#include "core/AutoDestroy.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

void AutoDestroy::Update() {
    curTime += platform::engine::Time::deltaTime();
    if (time <= curTime) platform::engine::SceneObject::Destroy(sceneObject());
}
