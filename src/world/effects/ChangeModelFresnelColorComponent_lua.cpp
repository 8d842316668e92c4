/*
 * Registers the timed fresnel change with the script environment. The fields are not bound, so a
 * script passes all settings as the nine arguments of ChangeModelFresnelColor.
 */
#include "world/effects/ChangeModelFresnelColorComponent_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/effects/ChangeModelFresnelColorComponent.h"

void BindChangeModelFresnelColorComponent(platform::script::ScriptEnv& env) {
    using C = ChangeModelFresnelColorComponent;
    env.BindClass<C>("ChangeModelFresnelColorComponent")
        .Base<platform::engine::Component>()
        .Method("ChangeModelFresnelColor", &C::ChangeModelFresnelColor)
        .Method("ResetMaterial", &C::ResetMaterial);
}
