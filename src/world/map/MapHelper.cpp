/*
 * Converts between tile locations, world positions and screen pixels, and answers questions about
 * the current map camera. The conversions build on two core functions, tile to world and world to
 * tile; the screen forms first find a point on the map plane and the integer forms round the float
 * result. The camera queries fetch MapCamera::Instance() on each call and log a warning with a
 * fallback answer when there is no rig. Nothing is cached between calls.
 */
#include "world/map/MapHelper.h"

#include <climits>
#include <cmath>

#include "core/Debuger.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/TextureTiling.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "ui/objects/TransformUtil.h"
#include "world/map/MapCamera.h"

namespace Game {

float MapHelper::Nearest(float v) {
    // Banker's rounding whatever the process's rounding mode is.
    const float lower = std::floor(v);
    const float diff = v - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1;
    // Only an exact half, or a NaN or infinite input, gets this far. fmod keeps the sign of its
    // first argument, so an odd negative floor yields -1; comparing with 0 therefore works on both
    // sides of zero.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

int MapHelper::NearestInt(float v) {
    const float n = Nearest(v);
    // Converting an out-of-range float to int is undefined in C++, so the test comes before the
    // cast. INT_MAX as a float rounds up to 2147483648, which does not fit in an int, hence >= at
    // the upper end.
    if (!std::isfinite(n) || n < static_cast<float>(INT_MIN) || n >= static_cast<float>(INT_MAX)) return 0;
    return static_cast<int>(n);
}

MapHelper::Vector2 MapHelper::LocationToWorldPosition(Vector2 tileLocation, float tileWidth, float tileHeight) {
    // With tiles 2 wide and 1 high, tile (3, 1) is centred at (3, -0.5).
    return {tileLocation.x * tileWidth * 0.5f, tileLocation.y * tileHeight * -0.5f};
}

void MapHelper::LocationToWorldPosition(int tileLocationX, int tileLocationY, float tileWidth, float tileHeight,
                                        float& positionX, float& positionY) {
    const Vector2 p = LocationToWorldPosition(
        Vector2(static_cast<float>(tileLocationX), static_cast<float>(tileLocationY)), tileWidth, tileHeight);
    positionX = p.x;
    positionY = p.y;
}

MapHelper::Vector2 MapHelper::LocationToScreenPosition(Vector2 tileLocation, float tileWidth, float tileHeight,
                                                       const Camera* camera) {
    if (!camera) return {0, 0};
    const Vector2 world = LocationToWorldPosition(tileLocation, tileWidth, tileHeight);
    // Tiles lie on the plane z = 0; the depth in the projected point is dropped.
    const Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
}

MapHelper::Vector2 MapHelper::WorldPositionToLocation(Vector3 worldPosition, float tileWidth, float tileHeight) {
    // The nearest centre in the grid's rotated axes; a − b and −a − b always share parity.
    const float a = Nearest(worldPosition.x / tileWidth + worldPosition.y / tileHeight);
    // Undoes LocationToWorldPosition. For world (3, -0.5) with tiles 2 by 1, a = Nearest(1.5 -
    // 0.5) = 1 and b = Nearest(-0.5 - 1.5) = -2, so the tile is (1 + 2, -1 + 2) = (3, 1).
    const float b = Nearest(worldPosition.y / tileHeight - worldPosition.x / tileWidth);
    // A zero tile size divides by zero: 0, as the integer forms answer, rather than an
    // infinity or NaN reaching the scripts.
    const auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    return {finite(a - b), finite(-a - b)};
}

void MapHelper::WorldPositionToLocation(float worldPositionX, float worldPositionY, float tileWidth, float tileHeight,
                                        int& locationX, int& locationY) {
    const Vector2 l = WorldPositionToLocation({worldPositionX, worldPositionY, 0}, tileWidth, tileHeight);
    locationX = NearestInt(l.x);
    locationY = NearestInt(l.y);
}

MapHelper::Vector2 MapHelper::ScreenPositionToLocation(Vector3 screenPosition, float tileWidth, float tileHeight,
                                                       const Camera* camera) {
    if (!camera) return {0, 0};
    Vector2 world;
    if (camera->orthographic()) {
        // Pixels from the middle of the view, which is where the camera's own x and y appear.
        const Vector2 offset(screenPosition.x - static_cast<float>(camera->pixelWidth() / 2),
                             screenPosition.y - static_cast<float>(camera->pixelHeight() / 2));
        // orthographicSize is half the view's height in world units: 1000 pixels at size 5 make
        // 100 pixels per unit, so an offset of 250 pixels is 2.5 units.
        const float pixelsPerUnit = static_cast<float>(camera->pixelHeight()) / (2 * camera->orthographicSize());
        const Vector3 at = camera->transform().position();
        // Adding a screen offset to world x and y assumes that the camera looks along z without
        // roll.
        world = Vector2(at.x, at.y) + offset / pixelsPerUnit;
    } else {
        // No pixel scale for a perspective view: where the screen ray meets the map plane.
        const platform::engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
        const platform::engine::Plane mapPlane({0, 0, 1}, {0, 0, 0});
        float enter = 0;
        // With no hit the answer is (0, 0), which is also a real tile, so the caller cannot tell
        // the two apart.
        if (!mapPlane.Raycast(ray, enter)) return {0, 0};
        const Vector3 hit = ray.GetPoint(enter);
        world = {hit.x, hit.y};
    }
    return WorldPositionToLocation({world.x, world.y, 0}, tileWidth, tileHeight);
}

void MapHelper::ScreenPositionToLocation(float screenPositionX, float screenPositionY, float tileWidth,
                                         float tileHeight, const Camera* camera, int& locationX, int& locationY) {
    const Vector2 l = ScreenPositionToLocation({screenPositionX, screenPositionY, 0}, tileWidth, tileHeight, camera);
    locationX = NearestInt(l.x);
    locationY = NearestInt(l.y);
}

float MapHelper::ConvertPixelLenToMeter(float pixelLen, float cameraSize, float cameraPixelHeight) {
    // The same orthographic scale as in ScreenPositionToLocation: 50 pixels at size 5 and height
    // 1000 are 0.5 units.
    return pixelLen / (cameraPixelHeight / (2 * cameraSize));
}

MapHelper::Vector2 MapHelper::InputRaycastLocation(Vector2 inputPosition, float tileWidth, float tileHeight) {
    // The rig is tested for existence here, not passed on. The tile size comes from the arguments,
    // not from the rig's own fields.
    if (!MapCamera::Instance()) {
        Debuger::LogWarning(kNoCameraWarning);
        return {0, 0};
    }
    const Vector3 onMap = TransformUtil::ScreenToWorldPosition({inputPosition.x, inputPosition.y, 0});
    return WorldPositionToLocation(onMap, tileWidth, tileHeight);
}

void MapHelper::GetCameraCenterLocation(int& locationX, int& locationY) {
    const MapCamera* rig = MapCamera::Instance();
    if (!rig) {
        Debuger::LogWarning(kNoCameraWarning);
        locationX = locationY = -1;
        return;
    }
    // Takes the rig's own x and y, not the point its view ray hits; the two differ if the camera
    // is tilted.
    const Vector3 at = rig->transform().position();
    WorldPositionToLocation(at.x, at.y, rig->tileWidth, rig->tileHeight, locationX, locationY);
}

void MapHelper::GetCameraCenterPosition(float& positionX, float& positionY) {
    const MapCamera* rig = MapCamera::Instance();
    if (!rig) {
        Debuger::LogWarning(kNoCameraWarning);
        positionX = positionY = -1;
        return;
    }
    const Vector3 at = rig->transform().position();
    positionX = at.x;
    positionY = at.y;
}

bool MapHelper::IsIntersectCamera(float centerX, float centerY, float width, float height, float extend) {
    const MapCamera* rig = MapCamera::Instance();
    if (!rig) {
        Debuger::LogWarning(kNoCameraWarning);
        return false;
    }
    const Vector3 lo = rig->mapAreaBounds.min(), hi = rig->mapAreaBounds.max();
    // width and height are full sizes, so half of each reaches out from the centre. extend is a
    // margin added on every side.
    const float hw = width * 0.5f, hh = height * 0.5f;
    // The comparisons are strict, so touching edges count as overlap. With centre 12, width 4 and
    // extend 1 the left edge is 9: a view ending at x = 9 still intersects, one ending at 8.9 does
    // not.
    if (centerX + hw + extend < lo.x) return false;
    if (hi.x < centerX - hw - extend) return false;
    if (hi.y < centerY - hh - extend) return false;
    if (lo.y > centerY + hh + extend) return false;
    return true;
}

// Drawn only in an editor's scene view; headless there is nothing to draw.
void MapHelper::DrawQuadTree(float, float, float, float, int) {}

void MapHelper::SetMeshTiling(platform::engine::SceneObject* obj, float x, float y) {
    // A null object and an object without a MeshRenderer take the same error path, which is why
    // the message checks obj again before reading its name.
    auto* renderer = obj ? obj->GetComponent<platform::engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        Debuger::LogError(std::string("设置Mesh Tiling失败，找不到组件 ") + (obj ? obj->name() : std::string()));
        return;
    }
    platform::engine::TextureTiling::SetTextureScale(renderer->material(), "_MainTex", {x, y});
}

}  // namespace Game
