#pragma once
#include "platform/engine/physics/Collider.h"

namespace platform::engine {

// A capsule: a segment along a local axis (0 x, 1 y, 2 z) of `height` end to end, swept by
// `radius`. The radius scales with the largest of the other two axes.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;

    // The world segment of the capsule's core and its world radius.
    struct WorldShape {
        Vector3 a{0, 0, 0};
        Vector3 b{0, 0, 0};
        float radius = 0;
    };
    WorldShape worldShape() const;
};

}  // namespace platform::engine
