#include "arena/camera/ArenaSLGCameraComponentTypes.h"

#include <nlohmann/json.hpp>

#include "arena/camera/ArenaSLGCamera.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"

namespace ArenaSLG {

void ArenaSLGCameraComponentTypes::Register() {
    using nlohmann::json;
    using platform::engine::ReadValue;
    platform::engine::ComponentRegistry::Instance().Register<ArenaSLGCamera>(
        "ArenaSLGCamera", [](ArenaSLGCamera& c, const json& f, platform::engine::TemplateContext& ctx) {
            if (f.contains("ShakeComp")) c.ShakeComp = ctx.Resolve<CameraShakeComponent>(f["ShakeComp"]);
            ReadValue(f, "FovDuration", c.FovDuration);
            ReadValue(f, "FovInitValue", c.FovInitValue);
            ReadValue(f, "FovTargetValueMin", c.FovTargetValueMin);
            ReadValue(f, "FovTargetValueMax", c.FovTargetValueMax);
        });
}

}  // namespace ArenaSLG
