/*
 * Solves ray hits on spheres and capsules and nearest points on segments. RayCapsule builds on the
 * other two: ClosestOnSegment rejects a start inside, RaySphere handles the end caps, and the
 * nearest hit wins. Ray distances rely on the unit direction that Ray's constructor sets.
 */
#include "platform/engine/math/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace platform::engine::shape {

std::optional<float> RaySphere(const Ray& ray, const Vector3& centre, float radius) {
    const Vector3 m = ray.origin - centre;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0) return std::nullopt;  // starts inside
    if (b > 0) return std::nullopt;   // points away
    // Quadratic with the leading 1 left out, as the direction is a unit vector. From 5 units away,
    // straight at radius 1: b = -5, c = 24, disc = 1, so the hit is at 4.
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment shrunk to a point would divide by zero below.
    if (len2 < 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

std::optional<float> RayCapsule(const Ray& ray, const Vector3& a, const Vector3& b, float radius) {
    const Vector3 nearOrigin = ClosestOnSegment(ray.origin, a, b);
    if (glm::dot(ray.origin - nearOrigin, ray.origin - nearOrigin) <= radius * radius) return std::nullopt;
    std::optional<float> best;
    auto keep = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    keep(RaySphere(ray, a, radius));
    keep(RaySphere(ray, b, radius));
    const Vector3 axis = b - a;
    const float len = glm::length(axis);
    if (len > 1e-6f) {
        // The side of the cylinder, within the segment's span.
        const Vector3 u = axis / len;
        const Vector3 m = ray.origin - a;
        // Dropping the parts along the axis leaves a ray against a circle. For a ray parallel to
        // the axis `qa` is near zero, and only the end spheres can be hit.
        const Vector3 d = ray.direction - u * glm::dot(ray.direction, u);
        const Vector3 w = m - u * glm::dot(m, u);
        const float qa = glm::dot(d, d), qb = glm::dot(d, w), qc = glm::dot(w, w) - radius * radius;
        const float disc = qb * qb - qa * qc;
        if (qa > 1e-12f && disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = glm::dot(m + ray.direction * t, u);
            if (t >= 0 && along >= 0 && along <= len) keep(t);
        }
    }
    return best;
}

void ClosestBetweenSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, Vector3& p,
                            Vector3& q) {
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        p = p0;
        q = q0;
        return;
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and t follows from
            // it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                // Once t is clamped, the old s no longer fits; it is solved again for that end of
                // the second segment.
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    p = p0 + d1 * s;
    q = q0 + d2 * t;
}

}  // namespace platform::engine::shape
