#include "world/effects/SpriteMaterialSwitch_lua.h"

#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/effects/SpriteMaterialSwitch.h"

void BindSpriteMaterialSwitch(platform::script::ScriptEnv& env) {
    using C = SpriteMaterialSwitch;
    env.BindClass<C>("SpriteMaterialSwitch")
        .Base<platform::engine::Component>()
        .Field("isEnableClick", &C::isEnableClick)
        .Field("boxCollider", &C::boxCollider)
        .Field("normalMaterial", &C::normalMaterial)
        .Field("switchMaterial", &C::switchMaterial)
        .Method("SwitchMaterial", &C::SwitchMaterial)
        .Method("ResetMaterial", &C::ResetMaterial);
}
