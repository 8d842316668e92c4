#pragma once
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// A half-line: origin and unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d)
        : origin(o), direction(glm::length(d) > 1e-12f ? glm::normalize(d) : Vector3(0, 0, 1)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(glm::normalize(inNormal), inPoint)) {}
    // Distance along the ray to the plane; false (enter 0) when parallel or behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float denom = glm::dot(ray.direction, normal);
        const float num = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(denom) < 1e-12f) {
            enter = 0;
            return false;
        }
        enter = num / denom;
        return enter > 0;
    }
};

}  // namespace platform::engine
