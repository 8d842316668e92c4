#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3Int.h"

namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine

// Level-layout helpers: transform resets, vector conversions, two-decimal rounding and a
// camera placement. Rounding: × 100 to the nearest integer (halves to even), then × 0.01.
class LevelEditorTools {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Vector2Int = platform::engine::Vector2Int;
    using Vector3Int = platform::engine::Vector3Int;
    using Color = platform::engine::Color;
    using SceneObject = platform::engine::SceneObject;
    using Transform = platform::engine::Transform;

    static inline const Color poolBlue{0, 0.6f, 1, 1};
    static inline const Color orange{1, 0.5f, 0, 1};
    static inline const Color purple{0.5f, 0, 1, 1};
    static inline const Color pink{1, 0.6666667f, 0.79607844f, 1};

    // Each does nothing for none.
    static void ResetLocalTransform(SceneObject* obj);
    static void ResetLocalTransform(Transform* t);
    static void ResetLocalTransformExceptScale(SceneObject* obj);
    static void ResetLocalTransformExceptScale(Transform* t);
    static void ResetLocalTransformExceptPosition(SceneObject* obj);
    static void ResetLocalTransformExceptPosition(Transform* t);

    // 0 for none or fewer than two points.
    static float V3GroupPathLength(const std::vector<Vector3>* points);
    static Vector2 ToVector2_XZ(const Vector3& v) { return {v.x, v.z}; }
    static Vector3 ToVector3_X0Z(const Vector3& v) { return {v.x, 0, v.z}; }
    static Vector3 ToVector3_0YZ(const Vector3& v) { return {0, v.y, v.z}; }
    static Vector3 ToVector3_X0Y(const Vector2& v) { return {v.x, 0, v.y}; }
    static Vector3 ToVector3_X0Y(const Vector2Int& v) { return {static_cast<float>(v.x), 0, static_cast<float>(v.y)}; }
    static Vector3Int ToVector3Int_X0Y(const Vector2Int& v) { return {v.x, 0, v.y}; }

    static float RoundToFloat(float v);
    static Vector3 RoundToVector3(const Vector3& v) {
        return {RoundToFloat(v.x), RoundToFloat(v.y), RoundToFloat(v.z)};
    }
    static Vector3 RoundToVector2(const Vector2& v) { return {RoundToFloat(v.x), RoundToFloat(v.y), 0}; }
    // These work on a copy: the caller's value is unchanged.
    static void SelfRoundToVector3(Vector3 v) { (void)RoundToVector3(v); }
    static void SelfRoundToVector2(Vector2 v) { (void)RoundToVector2(v); }
    static void SelfRoundToFloat(float v) { (void)RoundToFloat(v); }

    // Looks at targetPos from `distance` away, pitched by `rotation` degrees about x.
    static void SetTransformByTarget(SceneObject* obj, const Vector3& targetPos, float distance, float rotation);
};
