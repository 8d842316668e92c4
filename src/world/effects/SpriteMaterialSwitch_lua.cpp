/*
 * Registers the switch component for scripts, taking its fields from the class's own description
 * and adding the two switching methods by name.
 */
#include "world/effects/SpriteMaterialSwitch_lua.h"

#include "platform/script/FieldBinder.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/SpriteMaterialSwitch.h"

void BindSpriteMaterialSwitch(platform::script::ScriptEnv& env) {
    using C = SpriteMaterialSwitch;
    platform::script::BindFields(env.BindClass<C>("SpriteMaterialSwitch").Base<platform::engine::Component>())
        .Method("SwitchMaterial", &C::SwitchMaterial)
        .Method("ResetMaterial", &C::ResetMaterial);
}
