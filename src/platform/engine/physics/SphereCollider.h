#pragma once
#include "platform/engine/physics/Collider.h"

namespace platform::engine {

// A sphere: centre and radius in local units (the radius scales with the largest axis).
class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    std::optional<Hit> IntersectRay(const Ray& worldRay) const override;
};

}  // namespace platform::engine
