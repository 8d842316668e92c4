#pragma once
#include "platform/engine/physics/Collider.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A capsule: a segment along a local axis (0 x, 1 y, 2 z) of `height` end to end, swept by
// `radius`. The radius scales with the largest of the other two axes.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    template <class D>
    static void DescribeFields(D& d) {
        using enum FieldUse;
        d.Field("isTrigger", &CapsuleCollider::isTrigger, Template | Copy);
        d.Field("center", &CapsuleCollider::center, Template | Copy);
        d.Field("radius", &CapsuleCollider::radius, Template | Copy);
        d.Field("height", &CapsuleCollider::height, Template | Copy);
        d.Field("direction", &CapsuleCollider::direction, Template | Copy);
    }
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
