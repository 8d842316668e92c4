/*
 * Intersects a world ray with a sphere collider by scaling it to a world sphere first, then taking
 * the normal from its centre to the hit.
 */
#include "platform/engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/ShapeMath.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

std::optional<Collider::Hit> SphereCollider::IntersectRay(const Ray& worldRay) const {
    const Vector3 c = transform().TransformPoint(center);
    const Vector3 s = transform().lossyScale();
    // Absolute values keep a mirrored scale from giving a negative radius.
    const float r = std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const auto t = shape::RaySphere(worldRay, c, r);
    if (!t) return std::nullopt;
    return Hit{*t, glm::normalize(worldRay.GetPoint(*t) - c)};
}

}  // namespace platform::engine
