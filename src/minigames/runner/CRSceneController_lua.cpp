/*
 * Gives scripts the three march controls; the marching flag and the velocity are not bound, so
 * scripts go through these methods.
 */
#include "minigames/runner/CRSceneController.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/ScriptEnv.h"

void BindCRSceneController(platform::script::ScriptEnv& env) {
    using C = CR::SceneController;
    env.BindClass<C>("CR.SceneController")
        .Base<platform::engine::Component>()
        .Method("StartMarch", &C::StartMarch)
        .Method("ModifyMarch", &C::ModifyMarch)
        .Method("StopMarch", &C::StopMarch);
}
