/*
 * Implements the tolerant comparisons, Euler conversions and clamped interpolation declared in the
 * header. Euler and EulerAngles must keep the same rotation order, since the second reads its
 * angles from the matrix that the first one's product gives.
 */
#include "platform/engine/math/MathTypes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform::engine::math {

bool Approximately(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
bool Approximately(const Vector2& a, const Vector2& b) {
    const Vector2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 near 1000, and has a floor near
    // 9.5e-7 so that values around zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, right);
    const Quaternion qy = glm::angleAxis(r.y, up);
    const Quaternion qz = glm::angleAxis(r.z, forward);
    // Applied z first, then x, then y.
    return qy * qx * qz;
}

static float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Folds rounding noise just below a full turn: -90 becomes 270, but -0.00001 becomes 0.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    // Inverse of qy * qx * qz: the rotation matrix R = Ry Rx Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At x = ±90 degrees, y and z turn about the same axis, so z is set to 0 and y takes both:
        // (90, 30, 10) comes back as (90, 20, 0).
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)), NormalizeDegrees(glm::degrees(z))};
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float sq = glm::dot(d, d);
    // The zero test prevents a division by zero. The sign test keeps a negative maxDelta, which
    // moves away from the target, from passing once squared.
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a > b: (10, 0, 7.5) gives 0.25.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

}  // namespace platform::engine::math
