/*
 * Turns the collider's local settings into a world-space segment with a radius, then intersects
 * rays with that. The shape is rebuilt from the transform on each call.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/ShapeMath.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

CapsuleCollider::WorldShape CapsuleCollider::worldShape() const {
    const int axis = std::clamp(direction, 0, 2);
    const Vector3 s = glm::abs(transform().lossyScale());
    float radiusScale = 0;
    // The larger of the two cross scales is used, so the capsule stays round under uneven scaling.
    for (int i = 0; i < 3; ++i)
        if (i != axis) radiusScale = std::max(radiusScale, s[i]);
    WorldShape shape;
    shape.radius = std::abs(radius) * radiusScale;
    // Height includes both caps: height 2 and radius 0.5 leave a half core of 0.5. A height below
    // the diameter gives a sphere.
    const float halfCore = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - shape.radius);
    Vector3 localAxis(0);
    localAxis[axis] = 1;
    const Vector3 c = transform().TransformPoint(center);
    const Vector3 dir = glm::normalize(transform().TransformDirection(localAxis));
    shape.a = c - dir * halfCore;
    shape.b = c + dir * halfCore;
    return shape;
}

std::optional<Collider::Hit> CapsuleCollider::IntersectRay(const Ray& worldRay) const {
    const WorldShape w = worldShape();
    const auto t = shape::RayCapsule(worldRay, w.a, w.b, w.radius);
    if (!t) return std::nullopt;
    const Vector3 p = worldRay.GetPoint(*t);
    return Hit{*t, glm::normalize(p - shape::ClosestOnSegment(p, w.a, w.b))};
}

}  // namespace platform::engine
