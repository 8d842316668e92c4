#pragma once
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/math/MathTypes.h"

namespace Game {

// Rotation whose forward (+z) axis points along `direction`; identity for a zero direction.
inline platform::engine::Quaternion LookRotation(const platform::engine::Vector3& direction,
                                                 const platform::engine::Vector3& up = {0, 1, 0}) {
    if (glm::length(direction) < 1e-6f) return platform::engine::Quaternion{1, 0, 0, 0};
    return glm::quatLookAtLH(glm::normalize(direction), up);
}

}  // namespace Game
