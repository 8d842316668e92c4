#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Asks its camera for the depth (and depth-normals) textures that effects sample; flags are
// only ever added.
class EnableCameraDepth : public platform::engine::Component {
public:
    bool depth = false;
    bool depthNormal = false;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("depth", &EnableCameraDepth::depth, Template | Copy);
        d.Field("depthNormal", &EnableCameraDepth::depthNormal, Template | Copy);
    }

    void OnEnable() override;
};
