#pragma once
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

class Collider2D;

// What the 2D physics reports of a contact with another collider.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // this object's
    Vector2 relativeVelocity{0, 0};
};

}  // namespace platform::engine
