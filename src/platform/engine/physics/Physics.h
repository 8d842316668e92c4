#pragma once
#include <limits>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Ray.h"

namespace platform::engine {

class Collider;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
};

// Ray queries against the colliders of active objects of the current engine.
struct Physics {
    static constexpr int AllLayers = -1;
    // The nearest hit within maxDistance on a layer of layerMask (bit n: layer n).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
};

}  // namespace platform::engine
