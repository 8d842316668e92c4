#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "ui/effects/CameraShakeComponent.h"

namespace ArenaSLG {

// The battle's camera rig ("CameraNode"): sets its cameras' field of view when the battle is
// set up, glides it to the screen's shape when the battle phase begins, and holds the shake
// component the camera-shake skill event uses.
class ArenaSLGCamera : public platform::engine::Component {
public:
    // Height : width bounds of the screen between which the target field of view is blended.
    static constexpr float rateMin = 16.0f / 9.0f;
    static constexpr float rateMax = 20.0f / 9.0f;

    platform::engine::Ref<CameraShakeComponent> ShakeComp;
    float FovDuration = 3;
    float FovInitValue = 29;
    float FovTargetValueMin = 23;
    float FovTargetValueMax = 27;

    // Set in the scene; the scripts read and tune them.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("ShakeComp", &ArenaSLGCamera::ShakeComp, Template | Script);
        d.Field("FovDuration", &ArenaSLGCamera::FovDuration, Template | Script);
        d.Field("FovInitValue", &ArenaSLGCamera::FovInitValue, Template | Script);
        d.Field("FovTargetValueMin", &ArenaSLGCamera::FovTargetValueMin, Template | Script);
        d.Field("FovTargetValueMax", &ArenaSLGCamera::FovTargetValueMax, Template | Script);
    }

    void Init();
    void SetInitFov();
    // Glides every active camera of the rig to CalcTargetFov() over FovDuration, linearly.
    void SetTargetFov();
    float CalcTargetFov();

    // A rig left without its shake component takes the one on its own object.
    void Awake() override;
};

}  // namespace ArenaSLG
