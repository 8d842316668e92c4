/*
 * Turns a screen point into a point on a rectangle's plane, that into the rectangle's local units,
 * and that into a yes or no on containment, each step built on the one before. A miss of the plane
 * passes up the chain as false, so it also counts as outside the rectangle. WorldToScreenPoint
 * goes the other way, and without a camera it simply drops z.
 */
#include "platform/uikit/RectConversion.h"

#include "platform/engine/math/Ray.h"
#include "platform/engine/render/Camera.h"
#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

namespace {
// An overlay canvas is seen from far behind, looking along +z.
constexpr float kOverlayRayBack = 10000;
}  // namespace

bool RectConversion::ScreenPointToWorldPointInRectangle(const RectTransform& rect, engine::Vector2 screenPoint,
                                                        engine::Camera* cam, engine::Vector3& worldPoint) {
    // Cleared before the test, so the output holds zero and not an old value when the result is
    // false.
    worldPoint = engine::Vector3(0);
    const engine::Vector3 planePoint = rect.position();
    // Without a camera the ray starts 10000 units before the rect's own z, so an unrotated rect is
    // hit 10000 along it, at the screen point's x and y.
    const engine::Ray ray =
        cam ? cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
            : engine::Ray({screenPoint.x, screenPoint.y, planePoint.z - kOverlayRayBack}, {0, 0, 1});
    const engine::Plane plane(rect.rotation() * engine::Vector3(0, 0, -1), planePoint);
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectConversion::ScreenPointToLocalPointInRectangle(const RectTransform& rect, engine::Vector2 screenPoint,
                                                        engine::Camera* cam, engine::Vector2& localPoint) {
    localPoint = engine::Vector2(0);
    engine::Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    const engine::Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectConversion::RectangleContainsScreenPoint(const RectTransform& rect, engine::Vector2 screenPoint,
                                                  engine::Camera* cam, engine::Vector4 padding) {
    engine::Vector2 p;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, p)) return false;
    const Rect r = rect.rect();
    // Points on the edges count as inside. With x from -50 to 50 and a left padding of 10, p.x
    // must be at least -40.
    return p.x >= r.xMin() + padding.x && p.y >= r.yMin() + padding.y && p.x <= r.xMax() - padding.z &&
           p.y <= r.yMax() - padding.w;
}

engine::Vector2 RectConversion::WorldToScreenPoint(engine::Camera* cam, const engine::Vector3& worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    const engine::Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace platform::uikit
