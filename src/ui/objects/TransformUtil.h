#pragma once
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class Camera;
}
namespace platform::uikit {
class RectTransform;
}

// Converts points between the map world (main camera), the screen (pixels, origin bottom-left)
// and the interface (UI camera of UIGlobal), plus small distance and interpolation helpers.
// Main thread only: the plain-float forms share the scratch values v2p and v3p.
class TransformUtil {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Camera = platform::engine::Camera;
    using RectTransform = platform::uikit::RectTransform;

    static constexpr float kMapRayLength = 1000.0f;
    static constexpr const char* kMapColliderLayer = "MapCollider";

    // World point to a local point of `canvasRectTransform`; (0, 0) when the UI camera's ray
    // misses the rectangle's plane. Without `worldCamera` the main camera projects.
    static Vector2 WorldToUGUIPosition(RectTransform* canvasRectTransform, const Vector3& worldPos,
                                       Camera* worldCamera = nullptr);
    static bool ScreenToUGUIPosition(RectTransform* parent, const Vector3& screenPos, Vector2& uiPos);
    static Vector3 UGUIToScreenPosition(const Vector2& uiPos);
    // Interface point to the map point under it; (0, 0, 0) when no map collider is hit.
    static Vector3 UGUIToWorldPosition(const Vector3& uiPos);
    static Vector3 ScreenToWorldPosition(const Vector3& screenPos);

    static Vector2 WorldToUGUIPosition_F(RectTransform* canvasRectTransform, float x, float y, float z,
                                         Camera* worldCamera = nullptr);
    static bool ScreenToUGUIPosition_F(RectTransform* parent, float x, float y, float z, Vector2& uiPos);
    static Vector3 UGUIToScreenPosition_F(float x, float y);
    static Vector3 UGUIToWorldPosition_F(float x, float y, float z);
    static Vector3 ScreenToWorldPosition_F(float x, float y, float z);

    static float GetDistance(const Vector2& start, const Vector2& end);
    static float GetDistance(const Vector3& start, const Vector3& end);
    static float GetDistance_F(float startX, float startY, float endX, float endY);
    static Vector2 GetBetweenPointForPercent(const Vector2& start, const Vector2& end, float percent);
    static Vector3 GetBetweenPointForPercent(const Vector3& start, const Vector3& end, float percent);
    static Vector2 GetBetweenPointForDistance(const Vector2& start, const Vector2& end, float distance);
    static Vector3 GetBetweenPointForDistance(const Vector3& start, const Vector3& end, float distance);

    static inline Vector2 v2p{0, 0};
    static inline Vector3 v3p{0, 0, 0};

private:
    static Vector3 MapPointUnderViewport(const Vector3& viewportPoint);
};
