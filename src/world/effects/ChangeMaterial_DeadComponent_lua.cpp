/*
 * Registers the death look with the script environment. PlayDead needs mMaterial to be set
 * beforehand, since without one no mesh is swapped.
 */
#include "world/effects/ChangeMaterial_DeadComponent_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/effects/ChangeMaterial_DeadComponent.h"

void BindChangeMaterial_DeadComponent(platform::script::ScriptEnv& env) {
    using C = ChangeMaterial_DeadComponent;
    env.BindClass<C>("ChangeMaterial_DeadComponent")
        .Base<ChangeMaterial_BaseComponent>()
        .Method("PlayDead", &C::PlayDead)
        .Method("SetProgress", [](C* c, float value) { c->SetProgress(value); });
}
