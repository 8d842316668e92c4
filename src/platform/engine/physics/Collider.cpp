/*
 * Intersects world rays with boxes and planes. The box test moves the ray into local space, where
 * the box is axis-aligned, clips it against three slabs and carries the normal back; the plane
 * test runs in world space.
 */
#include "platform/engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/scene/Transform.h"

namespace platform::engine {

std::optional<Collider::Hit> BoxCollider::IntersectRay(const Ray& worldRay) const {
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    const Vector3 o = Vector3(toLocal * Vector4(worldRay.origin, 1));
    // Not normalised again, so t measures the same along the local and the world ray.
    const Vector3 d = Vector3(toLocal * Vector4(worldRay.direction, 0));
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    int hitAxis = -1;
    float hitSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        // With faces at -0.5 and 0.5, origin -3 and direction 1, the ray enters at 2.5 and leaves
        // at 3.5.
        float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        float sign = -1;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            hitAxis = axis;
            hitSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    // A ray starting inside the box does not hit it.
    if (hitAxis < 0 || tMin < 0) return std::nullopt;
    Vector3 localNormal(0);
    localNormal[hitAxis] = hitSign;
    // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform().localToWorldMatrix()));
    return Hit{tMin, glm::normalize(normalMatrix * localNormal)};
}

std::optional<Collider::Hit> PlaneCollider::IntersectRay(const Ray& worldRay) const {
    Vector3 n = glm::normalize(transform().TransformDirection(normal));
    const Plane plane(n, transform().TransformPoint(center));
    float enter = 0;
    if (!plane.Raycast(worldRay, enter)) return std::nullopt;
    // The normal faces back against the ray, whichever side was hit.
    if (glm::dot(n, worldRay.direction) > 0) n = -n;
    return Hit{enter, n};
}

}  // namespace platform::engine
