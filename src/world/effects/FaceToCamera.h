#pragma once
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

// A billboard: at each fixed step its forward is the camera's (none: the main camera).
class FaceToCamera : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::Camera> mCamera;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("mCamera", &FaceToCamera::mCamera, Template | Copy);
    }

    void FixedUpdate() override;
};
