#pragma once
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/PreCullReceiver.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class Camera;
}

namespace WorldBending {

// Feeds the bending shaders their globals every frame (the camera position and the bending
// strength) and widens its camera's culling to a box around the camera, so that geometry the
// shaders bend into view is not culled. Main thread only.
class WorldBendingCamera : public platform::engine::Component, public platform::engine::PreCullReceiver {
public:
    // The culling volume in camera space: 99 units to each side, above and below, and from
    // 0.001 to 99 units ahead.
    static const platform::engine::Matrix4x4 s_orthoMatrix;
    static constexpr const char* _WORLD_BENDING_ON = "_WORLD_BENDING_ON";
    static int _WorldSpaceBendingCameraPos();
    static int _BendingAmount();

    float globalBendingAmountValue = 0.01f;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("globalBendingAmountValue", &WorldBendingCamera::globalBendingAmountValue, Template);
    }

    // Turns the global keyword on or off; nothing when it already has that state.
    void SwitchGlobalBending(bool enable);
    platform::engine::Camera* camera() const { return m_camera.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPreCull() override;

private:
    platform::engine::Ref<platform::engine::Camera> m_camera;
};

}  // namespace WorldBending
