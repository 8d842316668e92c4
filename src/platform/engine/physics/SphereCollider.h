#pragma once
#include "platform/engine/physics/Collider.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A sphere: centre and radius in local units (the radius scales with the largest axis).
class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    template <class D>
    static void DescribeFields(D& d) {
        using enum FieldUse;
        d.Field("isTrigger", &SphereCollider::isTrigger, Template | Copy);
        d.Field("center", &SphereCollider::center, Template | Copy);
        d.Field("radius", &SphereCollider::radius, Template | Copy);
    }
    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;
};

}  // namespace platform::engine
