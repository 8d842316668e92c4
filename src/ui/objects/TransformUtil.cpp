/*
 * Converts points between world, screen and interface coordinates, and measures or interpolates
 * between points. Conversions towards the interface intersect a screen point with a rectangle,
 * using the UI camera. Conversions towards the world go through viewport coordinates and cast a
 * ray from the main camera onto the map layer. Failures mostly give a zero result, which looks the
 * same as a real hit at the origin.
 */
#include "ui/objects/TransformUtil.h"

#include <cmath>

#include "core/LayerData.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

namespace {
using platform::engine::Vector2;
using platform::engine::Vector3;

// The engine's normalised vector: zero below a length of 0.00001.
template <class V>
V Unit(const V& v) {
    // The threshold avoids dividing by zero when two points coincide.
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : V(0);
}
platform::engine::Camera* UICamera() {
    UIGlobal* root = UIGlobal::Instance();
    return root ? root->uiCamera.Get() : nullptr;
}

// The UI camera's ray through the screen point meets the rectangle's plane.
bool ScreenPointToLocalPoint(platform::uikit::RectTransform* rect, Vector2 screen, platform::engine::Camera* camera,
                             Vector2& local) {
    // Cleared before the null test and again after a failed conversion, so the caller sees zeros
    // and never a half-written value when the result is false.
    local = {0, 0};
    if (!rect) return false;
    if (platform::uikit::RectConversion::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local)) return true;
    local = {0, 0};
    return false;
}
}  // namespace

Vector2 TransformUtil::WorldToUGUIPosition(RectTransform* canvasRectTransform, const Vector3& worldPos,
                                           Camera* worldCamera) {
    // The given camera must be the one that renders the world point; the main camera is only the
    // fallback. The UI camera is used separately, for the second step.
    Camera* camera = worldCamera ? worldCamera : Camera::main();
    if (!camera) return {0, 0};
    const Vector3 screen = camera->WorldToScreenPoint(worldPos);
    Vector2 local{0, 0};
    if (!ScreenPointToLocalPoint(canvasRectTransform, {screen.x, screen.y}, UICamera(), local)) return {0, 0};
    return local;
}

// Only x and y of the screen point count. Check the returned bool, since zeros are also a valid
// position.
bool TransformUtil::ScreenToUGUIPosition(RectTransform* parent, const Vector3& screenPos, Vector2& uiPos) {
    return ScreenPointToLocalPoint(parent, {screenPos.x, screenPos.y}, UICamera(), uiPos);
}

Vector3 TransformUtil::UGUIToScreenPosition(const Vector2& uiPos) {
    Camera* camera = UICamera();
    // Without a UI camera the input comes back unchanged, where the world conversions return zero.
    if (!camera) return {uiPos.x, uiPos.y, 0};
    return camera->WorldToScreenPoint({uiPos.x, uiPos.y, 0});
}

Vector3 TransformUtil::UGUIToWorldPosition(const Vector3& uiPos) {
    Camera* camera = UICamera();
    if (!camera) return {0, 0, 0};
    // Viewport coordinates link the two cameras: a point halfway across the UI camera's view is
    // looked up halfway across the main camera's view, even if their pixel areas differ.
    return MapPointUnderViewport(camera->WorldToViewportPoint({uiPos.x, uiPos.y, uiPos.z}));
}

Vector3 TransformUtil::ScreenToWorldPosition(const Vector3& screenPos) {
    Camera* main = Camera::main();
    if (!main) return {0, 0, 0};
    return MapPointUnderViewport(main->ScreenToViewportPoint(screenPos));
}

Vector3 TransformUtil::MapPointUnderViewport(const Vector3& viewportPoint) {
    Camera* main = Camera::main();
    // A negative layer means there is nothing to hit, and it must be rejected before the shift
    // below, which is undefined for negative counts.
    const int layer = LayerData::MapCollider();
    if (!main || layer < 0) return {0, 0, 0};
    platform::engine::RaycastHit hit;
    // The mask has one bit per layer, so layer 8 gives 1 << 8 = 256 and other layers are ignored.
    // Hits beyond `kMapRayLength` do not count.
    if (!platform::engine::Physics::Raycast(main->ViewportPointToRay(viewportPoint), hit, kMapRayLength, 1 << layer))
        return {0, 0, 0};
    return hit.point;
}

float TransformUtil::GetDistance(const Vector2& start, const Vector2& end) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    return std::sqrt(dx * dx + dy * dy);
}

float TransformUtil::GetDistance(const Vector3& start, const Vector3& end) {
    const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float TransformUtil::GetDistance_F(float startX, float startY, float endX, float endY) {
    return GetDistance(Vector2{startX, startY}, Vector2{endX, endY});
}

Vector2 TransformUtil::GetBetweenPointForPercent(const Vector2& start, const Vector2& end, float percent) {
    // `percent` is a fraction, not 0 to 100. From (0, 0) to (6, 8) with 0.5, the distance is 10
    // and the direction (0.6, 0.8), which gives (3, 4). Coinciding points return `start`.
    return start + Unit(end - start) * (GetDistance(start, end) * percent);
}

Vector3 TransformUtil::GetBetweenPointForPercent(const Vector3& start, const Vector3& end, float percent) {
    return start + Unit(end - start) * (GetDistance(start, end) * percent);
}

Vector2 TransformUtil::GetBetweenPointForDistance(const Vector2& start, const Vector2& end, float distance) {
    // The distance is not clamped: 15 along the line from (0, 0) to (6, 8) gives (9, 12), past the
    // end, and a negative value goes behind the start.
    return start + Unit(end - start) * distance;
}

Vector3 TransformUtil::GetBetweenPointForDistance(const Vector3& start, const Vector3& end, float distance) {
    return start + Unit(end - start) * distance;
}

Vector2 TransformUtil::WorldToUGUIPosition_F(RectTransform* canvasRectTransform, float x, float y, float z,
                                             Camera* worldCamera) {
    // `v3p` is not a local: each three-number wrapper overwrites it, so its value holds only until
    // the next such call.
    v3p = {x, y, z};
    return WorldToUGUIPosition(canvasRectTransform, v3p, worldCamera);
}

bool TransformUtil::ScreenToUGUIPosition_F(RectTransform* parent, float x, float y, float z, Vector2& uiPos) {
    v3p = {x, y, z};
    return ScreenToUGUIPosition(parent, v3p, uiPos);
}

Vector3 TransformUtil::UGUIToScreenPosition_F(float x, float y) {
    // The two-number wrapper uses `v2p`, leaving `v3p` untouched.
    v2p = {x, y};
    return UGUIToScreenPosition(v2p);
}

Vector3 TransformUtil::UGUIToWorldPosition_F(float x, float y, float z) {
    v3p = {x, y, z};
    return UGUIToWorldPosition(v3p);
}

Vector3 TransformUtil::ScreenToWorldPosition_F(float x, float y, float z) {
    v3p = {x, y, z};
    return ScreenToWorldPosition(v3p);
}
