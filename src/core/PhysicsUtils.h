#pragma once
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/Physics.h"

class PhysicsUtils {
public:
    // The engine's ray cast along the ray, unlimited in distance, on the default layers.
    static bool Raycast(const platform::engine::Ray& ray, platform::engine::RaycastHit& raycastHit) {
        return platform::engine::Physics::Raycast(ray, raycastHit);
    }
};
