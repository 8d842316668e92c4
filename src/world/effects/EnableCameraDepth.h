#pragma once
#include "platform/engine/scene/Component.h"

// Asks its camera for the depth (and depth-normals) textures that effects sample; flags are
// only ever added.
class EnableCameraDepth : public platform::engine::Component {
public:
    bool depth = false;
    bool depthNormal = false;

    void OnEnable() override;
};
