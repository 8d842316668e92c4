#pragma once
// The engine's math conventions, written down once: left-handed coordinates, y up, +z
// forward; Euler angles in degrees, applied z first, then x, then y; screen origin at the
// bottom-left in pixels. Two vectors are equal when their squared distance is below 1e-10.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

namespace math {
bool Approximately(const Vector3& a, const Vector3& b);
bool Approximately(const Vector2& a, const Vector2& b);
bool Approximately(float a, float b);
// Rotation from Euler angles in degrees (z, then x, then y) and back.
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to 0..1
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float InverseLerp(float a, float b, float v);
float Clamp01(float v);
inline const Vector3 forward{0, 0, 1};
inline const Vector3 up{0, 1, 0};
inline const Vector3 right{1, 0, 0};
}  // namespace math

}  // namespace platform::engine
