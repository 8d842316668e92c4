#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"

namespace CR {

// Scene queries of the runner.
class Utils {
public:
    // The camera's ray through the screen point, cast at most 1000 units against the layers.
    static bool RaycastSceneCollider(const platform::engine::Vector3& screenPos, platform::engine::Camera* worldCamera,
                                     int layerMask, platform::engine::RaycastHit& hit);
};

}  // namespace CR
