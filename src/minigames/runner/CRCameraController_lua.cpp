/*
 * Exposes the camera's target, follow and lock controls to Lua as CR.CameraController; a script
 * needs both SetTarget and StartFollow, in either order, before the camera moves.
 */
#include "minigames/runner/CRCameraController.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/engine/scene/Transform.h"
#include "platform/script/ScriptEnv.h"

void BindCRCameraController(platform::script::ScriptEnv& env) {
    using C = CR::CameraController;
    env.BindClass<C>("CR.CameraController")
        .Base<platform::engine::Component>()
        .Method("SetTarget", [](C* c, platform::engine::Transform* t) { c->SetTarget(t); })
        .Method("ClearTarget", &C::ClearTarget)
        .Method("StartFollow", &C::StartFollow)
        .Method("StopFollow", &C::StopFollow)
        .Method("SetLock", &C::SetLock)
        .Method("ClearLock", &C::ClearLock);
}
