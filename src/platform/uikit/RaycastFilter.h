#pragma once
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class Camera;
}

namespace platform::uikit {

// Implemented by a component that decides, per point, whether the graphic on its object
// (or below it) can be hit.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) = 0;
};

}  // namespace platform::uikit
