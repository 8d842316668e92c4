#pragma once
#include <optional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Ray.h"

// Small geometry helpers of the collider shapes and their overlap tests.
namespace platform::engine::shape {

// Distance along the ray to the sphere's surface; none when missed or starting inside.
std::optional<float> RaySphere(const Ray& ray, const Vector3& centre, float radius);
// The same for a capsule around the segment a-b.
std::optional<float> RayCapsule(const Ray& ray, const Vector3& a, const Vector3& b, float radius);
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
// Closest points of two segments (p on p0-p1, q on q0-q1).
void ClosestBetweenSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, Vector3& p,
                            Vector3& q);

}  // namespace platform::engine::shape
