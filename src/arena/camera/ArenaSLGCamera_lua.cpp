/*
 * Binds the camera rig for the scripts on top of its Component base; the method names given here
 * are what scripts call, so they must stay in step.
 */
#include "arena/camera/ArenaSLGCamera_lua.h"

#include "arena/camera/ArenaSLGCamera.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

namespace ArenaSLG {

void BindArenaSLGCamera(platform::script::ScriptEnv& env) {
    using C = ArenaSLGCamera;
    platform::script::BindFields(env.BindClass<C>("ArenaSLGCamera").Base<platform::engine::Component>())
        .Method("Init", &C::Init)
        .Method("SetInitFov", &C::SetInitFov)
        .Method("SetTargetFov", &C::SetTargetFov)
        .Method("CalcTargetFov", &C::CalcTargetFov);
}

}  // namespace ArenaSLG
