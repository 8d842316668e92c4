/*
 * Gives scripts the frame rate singleton, its rates and its calls. Scripts should switch it with
 * SetActive, which also clears the forces and applies originalFrameRate; the bare isActive field
 * does neither.
 */
#include "core/CoreBindings_lua.h"
#include "core/timers/DynamicFrameRate.h"

namespace KDV::Lua {

void BindDynamicFrameRate(platform::script::ScriptEnv& env) {
    using D = DynamicFrameRate;
    // The flags and the duration behind a forced rate are not bound as fields; scripts influence
    // them through the SetForce calls and query them with IsForceHigh.
    env.BindClass<D>("DynamicFrameRate")
        .Base<platform::engine::Component>()
        .StaticProperty("Instance", [] { return D::Instance(); })
        .Field("isActive", &D::isActive)
        .Field("highFrameRate", &D::highFrameRate)
        .Field("middleFrameRate", &D::middleFrameRate)
        .Field("lowFrameRate", &D::lowFrameRate)
        .Field("originalFrameRate", &D::originalFrameRate)
        .Field("hopeFrameRate", &D::hopeFrameRate)
        .Method("SetFrameRateNum", &D::SetFrameRateNum)
        .Method("SetOriginalFrame", &D::SetOriginalFrame)
        .Method("SetActive", &D::SetActive)
        .Method("SetHigh", &D::SetHigh)
        .Method("SetMiddle", &D::SetMiddle)
        .Method("SetLow", &D::SetLow)
        .Method("IsForceHigh", &D::IsForceHigh)
        .Method("SetForceHigh", &D::SetForceHigh)
        .Method("SetForce_Scrolling", &D::SetForce_Scrolling)
        .Method("SetForce_Guiding", &D::SetForce_Guiding)
        .Method("GetDeviceHighFrame", &D::GetDeviceHighFrame);
}

}  // namespace KDV::Lua
