#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"

namespace platform::engine {

// A shape of the 2D physics: an axis-aligned box around its object's position.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{0, 0};
    Vector2 size{1, 1};
};

}  // namespace platform::engine
