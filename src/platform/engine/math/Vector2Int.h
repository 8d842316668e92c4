#pragma once
#include <glm/vec2.hpp>

namespace platform::engine {

// A 2-component integer vector (grid indices, sizes in cells).
using Vector2Int = glm::ivec2;

// Orders grid indices by x, then y (for ordered maps keyed by index).
struct Vector2IntLess {
    bool operator()(const Vector2Int& a, const Vector2Int& b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

}  // namespace platform::engine
