#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

class Collider;

// One contact point of a collision.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float separation = 0;
};

// What the physics reports of a contact with another collider (3D).
struct Collision {
    Collider* collider = nullptr;  // the other one
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
};

}  // namespace platform::engine
