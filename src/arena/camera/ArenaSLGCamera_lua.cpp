#include "arena/camera/ArenaSLGCamera_lua.h"

#include "arena/camera/ArenaSLGCamera.h"
#include "platform/script/ScriptEnv.h"

namespace ArenaSLG {

void BindArenaSLGCamera(platform::script::ScriptEnv& env) {
    using C = ArenaSLGCamera;
    env.BindClass<C>("ArenaSLGCamera")
        .Base<platform::engine::Component>()
        .Field("ShakeComp", &C::ShakeComp)
        .Field("FovDuration", &C::FovDuration)
        .Field("FovInitValue", &C::FovInitValue)
        .Field("FovTargetValueMin", &C::FovTargetValueMin)
        .Field("FovTargetValueMax", &C::FovTargetValueMax)
        .Method("Init", &C::Init)
        .Method("SetInitFov", &C::SetInitFov)
        .Method("SetTargetFov", &C::SetTargetFov)
        .Method("CalcTargetFov", &C::CalcTargetFov);
}

}  // namespace ArenaSLG
