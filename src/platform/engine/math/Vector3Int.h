#pragma once
#include <glm/vec3.hpp>

namespace platform::engine {

// A 3-component integer vector.
using Vector3Int = glm::ivec3;

}  // namespace platform::engine
