/*
 * Steers a map camera by targets: touches and callers set cameraPositionTemp and cameraZoomTemp,
 * and Update eases towards them. Moving shifts the rig, while zooming changes the camera's
 * orthographic size or its local z. After each step ray casts measure the visible area, and a
 * widened copy is accepted and announced once it differs enough from the last one. Update sets
 * isStable anew each frame, and the frame-rate hint, the waiting callbacks and the menu scaling
 * depend on it.
 */
#include "world/map/MapCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/Debuger.h"
#include "core/LayerData.h"
#include "core/events/CSEventManager.h"
#include "core/timers/DynamicFrameRate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "ui/tools/UITools.h"

namespace Game {

using platform::engine::Camera;
using platform::engine::Engine;
using platform::engine::Time;
using platform::engine::Touch;
using platform::engine::TouchPhase;

namespace {

constexpr float kDegToRad = 0.017453292f;

// lo below lo, else hi above hi: with lo > hi (a box given with a negative size) the order of
// the tests decides, as the limit box's downward y expects.
float ClampOrdered(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// The frame-rate governor when one exists; none is created for a hint.
struct FrameRateGovernor : DynamicFrameRate {
    static DynamicFrameRate* Existing() { return mInstance.Get(); }
};

}  // namespace

void MapCamera::Awake() {
    s_instance = this;
    camera_ = sceneObject()->GetComponentInChildren<Camera>(true);
    if (!camera_) {
        Debuger::LogError("MapCamera: no camera on the rig object or below it: " + sceneObject()->name());
        return;
    }
    // Kept so that SetCameraActive can put the far plane back after pulling it in.
    farClipPlane = camera_->farClipPlane();
    // The targets start where the rig already is; otherwise the first Update would ease it towards
    // their initial values.
    ReadTargetsFromRig();
}

void MapCamera::OnEnable() {
    // Whatever moved the rig while the component was off becomes the new target, so Update does
    // not pull it back.
    if (HasCamera()) ReadTargetsFromRig();
}

void MapCamera::OnDestroy() { onCameraViewChanged = nullptr; }

bool MapCamera::HasCamera() const { return static_cast<bool>(camera_); }

void MapCamera::ReadTargetsFromRig() {
    cameraPositionTemp = transform().position();
    cameraZoomTemp = CurrentZoom();
}

float MapCamera::CurrentZoom() const {
    const Camera* cam = camera_.Get();
    if (!cam) return 0;
    // Zoom is a size in one projection and a local z in the other, so limits and defaults must be
    // given in the unit of the camera in use.
    return cam->orthographic() ? cam->orthographicSize() : cam->transform().localPosition().z;
}

void MapCamera::Update() {
    if (!HasCamera()) return;
    // Switching input off stops only the touches; a target already set is still eased to.
    if (isActive && operationEnable) {
        HandleDrag();
        HandlePinch();
    }
    // Taken as at rest until ApplyMove or ApplyZoom finds distance left. The two steps below them
    // read the result, so they must come last.
    isStable = true;
    ApplyMove();
    ApplyZoom();
    HintFrameRate();
    RunStableCallbacks();
}

void MapCamera::LateUpdate() {
    if (!isStable && mMenuGameObject) ScaleMenu();
}

void MapCamera::HandleDrag() {
    const auto& input = Engine::Current().input();
    if (input.touchCount() != 1) return;
    const Touch& touch = input.touches[0];
    switch (touch.phase) {
        case TouchPhase::Began: {
            // A drag that begins over the interface is ignored until the finger is lifted and put
            // down again.
            isMoving = !KDV::UI::UITools::IsPointerOverUIObject(false);
            const float screenHeight = static_cast<float>(Engine::Current().screen().height);
            // World units per pixel, measured as the drag begins: a visible height of 20 on a 1000
            // pixel screen gives 0.02, so 50 pixels move the target by 1 before moveCo.
            screenCo = screenHeight > 0 ? (screenAreaBounds.max().y - screenAreaBounds.min().y) / screenHeight : 0;
            prevPositionTemp = cameraPositionTemp;
            currentFingerId = touch.fingerId;
            break;
        }
        case TouchPhase::Moved:
            if (touch.fingerId != currentFingerId || !isMoving) break;
            prevPositionTemp = cameraPositionTemp;
            {
                const Vector2 d = touch.deltaPosition * screenCo * moveCo;
                // Subtracted because the camera goes against the finger, which makes the map
                // follow it.
                cameraPositionTemp -= Vector3(d.x, d.y, 0);
            }
            cameraMoveLerpTimeTemp = kDragLerpRate;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (touch.fingerId != currentFingerId || !isMoving) break;
            isMoving = false;
            // The usual easing rate returns on release. With an inertia of 5, a last step from x =
            // 10 to x = 12 throws the target to 20; ApplyMove then holds it to the limits.
            cameraMoveLerpTimeTemp = cameraMoveLerpTime;
            // The last drag step, stretched: the throw after release.
            cameraPositionTemp = prevPositionTemp + (cameraPositionTemp - prevPositionTemp) * inertia;
            break;
        default: break;
    }
}

void MapCamera::HandlePinch() {
    const auto& input = Engine::Current().input();
    if (input.touchCount() < 2) return;
    const Touch& t0 = input.touches[0];
    const Touch& t1 = input.touches[1];
    // The second finger's landing sets the base distance; without it the first move would be
    // measured against an earlier pinch.
    if (t1.phase == TouchPhase::Began) {
        canZoom = !KDV::UI::UITools::IsPointerOverUIObject(false);
        oldTouch1 = t0;
        oldTouch2 = t1;
        return;
    }
    const bool moved = t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved;
    if (!moved || !canZoom) return;
    const float oldDistance = glm::distance(oldTouch2.position, oldTouch1.position);
    const float newDistance = glm::distance(t1.position, t0.position);
    // Spreading the fingers brings the camera nearer in both projections.
    if (camera_->orthographic()) cameraZoomTemp -= (newDistance - oldDistance) * zoomCo_Orthographic;
    else cameraZoomTemp += (newDistance - oldDistance) * zoomCo_Perspective;
    // These become the base of the next step, so each change in distance counts once: fingers
    // going from 200 to 230 apart and then to 240 add 30, then 10.
    oldTouch1 = t0;
    oldTouch2 = t1;
}

void MapCamera::ClampTarget() {
    const Vector3 lo = mapBounds.min(), hi = mapBounds.max();
    if (moveLimitType == CameraAreaMoveLimitType::LimitCenter) {
        cameraPositionTemp.x = ClampOrdered(cameraPositionTemp.x, lo.x, hi.x);
        // The box's y runs downward, so max().y is the lower bound here. With min().y = 20 and
        // max().y = -20, a target of 30 comes back as 20.
        cameraPositionTemp.y = ClampOrdered(cameraPositionTemp.y, hi.y, lo.y);
    } else {
        const float w = screenAreaBounds.size.x, h = screenAreaBounds.size.y;
        // The centre keeps half the visible size away from the edges: a box from 0 to 100 and a
        // view 20 wide allow 10 to 90.
        cameraPositionTemp.x = ClampOrdered(cameraPositionTemp.x, lo.x + w * 0.5f, hi.x - w * 0.5f);
        cameraPositionTemp.y = ClampOrdered(cameraPositionTemp.y, hi.y + h * 0.5f, lo.y - h * 0.5f);
    }
}

void MapCamera::ApplyMove() {
    const Vector3 position = transform().position();
    if (glm::distance(cameraPositionTemp, position) <= kArriveDistance) return;
    // The target itself is clamped, not just the written position, so a drag past the edge leaves
    // no surplus to undo on the way back.
    ClampTarget();
    isStable = false;
    // The share of the remaining distance covered this frame: a rate of 5 at 0.02 s gives a tenth.
    // Capping it at 1 makes a long frame land on the target instead of passing it.
    const float factor = platform::engine::math::Clamp01(cameraMoveLerpTimeTemp * Time::deltaTime());
    WritePosition(position + (cameraPositionTemp - position) * factor);
    SetArea(true);
}

void MapCamera::ApplyZoom() {
    const float current = CurrentZoom();
    if (std::abs(cameraZoomTemp - current) <= kArriveDistance) return;
    isStable = false;
    cameraZoomTemp = ClampOrdered(cameraZoomTemp, zoomMin, zoomMax);
    // Under this limit the allowed positions depend on the visible size, which zooming changes, so
    // the move target is held to the box again.
    if (moveLimitType == CameraAreaMoveLimitType::LimitOverall) ClampTarget();
    const float factor = platform::engine::math::Clamp01(cameraZoomLerpTime * Time::deltaTime());
    Camera* cam = camera_.Get();
    if (cam->orthographic()) {
        cam->SetOrthographicSize(current + (cameraZoomTemp - current) * factor);
    } else {
        auto& t = cam->transform();
        const Vector3 local = t.localPosition();
        // The camera's local x and y ease to 0 along with z, which brings it back onto the rig's
        // axis.
        t.SetLocalPosition(local + (Vector3(0, 0, cameraZoomTemp) - local) * factor);
    }
    SetArea(true);
}

void MapCamera::HintFrameRate() const {
    if (!isActive) return;
    DynamicFrameRate* governor = FrameRateGovernor::Existing();
    if (!governor) return;
    // isMoving counts too: a finger resting on the map leaves the camera stable, yet the drag may
    // go on at any moment.
    if (isMoving || !isStable) governor->SetHigh();
    else governor->SetLow();
}

void MapCamera::RunStableCallbacks() {
    if (!isStable) return;
    // Only those queued before this pass: a callback that queues another waits for a later frame.
    size_t due = stableCallbacks.size();
    while (due-- > 0 && !stableCallbacks.empty()) {
        // Moved out and removed before it runs, so a callback that queues another does not touch
        // its own entry.
        Callback callback = std::move(stableCallbacks.front());
        stableCallbacks.pop_front();
        if (callback) callback();
    }
}

void MapCamera::WritePosition(const Vector3& position) {
    // Read before the write, because the second event carries the shift and not the new position.
    const Vector3 old = transform().position();
    transform().SetPosition(position);
    CSEventManager::Dispatch(CSEventType::OnMapCameraMoved);
    CSEventManager::Dispatch(CSEventType::CityCameraMoveDistance, position - old);
}

float MapCamera::RayHitOrZero(const Vector3& screenPoint, bool wantX) {
    const int layer = LayerData::MapCollider();
    // One bit for the layer: 8 gives 256. The & 31 keeps the shift within the width of the
    // integer.
    const int mask = static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
    const auto ray = camera_->ScreenPointToRay(screenPoint);
    // A ray that misses the map collider counts as coordinate 0, the same as a hit at 0.
    if (!platform::engine::Physics::Raycast(ray, rcArr[0], kAreaRayLength, mask)) return 0;
    return wantX ? rcArr[0].point.x : rcArr[0].point.y;
}

void MapCamera::ComputeVisibleArea() {
    const auto& screen = Engine::Current().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Screen y runs up from the bottom, so (0, h) is the top left corner. Left and right are both
    // taken along the top edge, which therefore decides the width when the view is tilted.
    const float xLeft = RayHitOrZero({0, h, 0}, true);
    const float yTop = RayHitOrZero({0, h, 0}, false);
    const float xRight = RayHitOrZero({w, h, 0}, true);
    const float yBottom = RayHitOrZero({0, 0, 0}, false);
    const Vector3 centre((xLeft + xRight) * 0.5f, (yBottom + yTop) * 0.5f, 0);
    const Vector3 size(xRight - xLeft, yTop - yBottom, 0);
    screenAreaBounds = Bounds(centre, size);
    // Same centre, larger size: a rate of 0.5 widens 20 to 30.
    mapAreaBoundsTemp = Bounds(centre, size * (1 + areaBoundsExtendRate));
}

void MapCamera::SetArea(bool triggerArea) {
    if (!HasCamera()) return;
    ComputeVisibleArea();
    // Compared with the last accepted bounds and not with the last frame's, so a slow drift adds
    // up until it passes a threshold.
    const bool moved = glm::distance(mapAreaBoundsTemp.center, mapAreaBounds.center) > areaBoundsTriggerDistance;
    const bool resized = glm::length(mapAreaBoundsTemp.size - mapAreaBounds.size) > areaBoundsTriggerSize;
    if (!moved && !resized) return;
    mapAreaBounds = mapAreaBoundsTemp;
    // With triggerArea false the bounds are still accepted, so this change is not announced later
    // either.
    if (triggerArea && onCameraViewChanged) onCameraViewChanged();
}

void MapCamera::InitAreaBounds() {
    if (!HasCamera()) return;
    ComputeVisibleArea();
    // Accepted without the thresholds, so the handler gets a starting area however little it
    // differs from the stored one.
    mapAreaBounds = mapAreaBoundsTemp;
    if (onCameraViewChanged) onCameraViewChanged();
}

void MapCamera::GetAreaBounds(float& minX, float& maxX, float& minY, float& maxY) const {
    // The widened area as last accepted, which may lag behind the camera by up to the thresholds;
    // GetScreenBounds gives the plain area as last measured.
    minX = mapAreaBounds.min().x;
    maxX = mapAreaBounds.max().x;
    minY = mapAreaBounds.min().y;
    maxY = mapAreaBounds.max().y;
}

void MapCamera::GetScreenBounds(float& minX, float& maxX, float& minY, float& maxY) const {
    minX = screenAreaBounds.min().x;
    maxX = screenAreaBounds.max().x;
    minY = screenAreaBounds.min().y;
    maxY = screenAreaBounds.max().y;
}

void MapCamera::SetTileSize(float width, float height) {
    tileWidth = width;
    tileHeight = height;
}

// Even with the camera at rest the callback runs from Update, not from this call.
void MapCamera::WaitStableState(Callback callback) { stableCallbacks.push_back(std::move(callback)); }

bool MapCamera::SetCameraActive(bool active) {
    Camera* cam = camera_.Get();
    if (!cam) return false;
    if (active) {
        // The camera's far plane tells whether the map is shown, and true is returned only when
        // this call changed it.
        if (platform::engine::math::Approximately(cam->farClipPlane(), farClipPlane)) return false;
        isActive = true;
        cam->SetFarClipPlane(farClipPlane);
        return true;
    }
    // A far plane just past the near one: nothing of the map is drawn.
    const float hidden = cam->nearClipPlane() + 0.1f;
    if (platform::engine::math::Approximately(cam->farClipPlane(), hidden)) return false;
    isActive = false;
    cam->SetFarClipPlane(hidden);
    return true;
}

void MapCamera::BindMenuGameObject(platform::engine::SceneObject* menuObj, float defaultScale, float cameraSilent) {
    mMenuGameObject = menuObj;
    mDefaultScale = defaultScale;
    mCameraSilentHeight = cameraSilent;
    // Scaled at once, since LateUpdate does so only while the camera is moving or zooming.
    ScaleMenu();
}

void MapCamera::ForceMoveEnd() {
    if (!isMoving) return;
    // Ends the drag without a throw; the rig still eases to the last drag target.
    isMoving = false;
    cameraMoveLerpTimeTemp = cameraMoveLerpTime;
}

void MapCamera::SetMoveLimit(const Bounds& bounds, CameraAreaMoveLimitType limitType) {
    // Nothing moves here: the new box takes hold when the next move is eased, or the next zoom
    // under LimitOverall.
    mapBounds = bounds;
    moveLimitType = limitType;
}

void MapCamera::SetMovePosition(Vector2 position, bool lerp, bool triggerArea) {
    isMoving = false;
    cameraPositionTemp.x = position.x;
    cameraPositionTemp.y = position.y;
    // Only the eased path passes through ClampTarget; an immediate move is written as given.
    if (lerp) return;
    WritePosition(cameraPositionTemp);
    SetArea(triggerArea);
}

void MapCamera::AddMovePosition(Vector2 delta, bool lerp) {
    isMoving = false;
    // Added to the target, not to the rig's position, so calls made while easing add up: a target
    // of 10 with the rig still at 4 and a delta of 2 becomes 12.
    cameraPositionTemp += Vector3(delta.x, delta.y, 0);
    if (lerp) return;
    WritePosition(cameraPositionTemp);
    SetArea(true);
}

void MapCamera::SetZoomLimit(float defaultZoomValue, float limitMin, float limitMax) {
    defaultZoom = defaultZoomValue;
    zoomMin = limitMin;
    zoomMax = limitMax;
    // The reference height ScaleMenu divides by, worked out with the field of view of this moment.
    mDefaultConeHeight = ConeHeight(defaultZoom);
}

void MapCamera::SetZoomSize(float size, bool lerp, bool triggerArea) {
    // -1 asks for the default zoom set by SetZoomLimit.
    if (size == -1) size = defaultZoom;
    cameraZoomTemp = size;
    // An eased size is held to zoomMin and zoomMax by ApplyZoom; an immediate one is used as
    // given.
    if (lerp) return;
    Camera* cam = camera_.Get();
    if (!cam) return;
    if (cam->orthographic()) cam->SetOrthographicSize(size);
    else cam->transform().SetLocalPosition({0, 0, size});
    SetArea(triggerArea);
}

float MapCamera::ConeHeight(float distance) const {
    const Camera* cam = camera_.Get();
    if (!cam) return 0;
    // The height a perspective view spans at that distance: 10 away with a 90 degree field of view
    // gives 20. The absolute value lets a negative local z serve as a distance.
    return std::abs(distance) * 2 * std::tan(cam->fieldOfView() * kDegToRad * 0.5f);
}

void MapCamera::ScaleMenu() {
    platform::engine::SceneObject* menu = mMenuGameObject.Get();
    if (!menu || !HasCamera()) return;
    // With negative z values the larger one is nearer: at a silent height of -20, a camera at -30
    // counts as -20, so the menu stops growing beyond that point.
    const float current = ConeHeight(std::max(camera_->transform().localPosition().z, mCameraSilentHeight));
    // The menu grows with the height in view, so at twice the default height it is twice
    // mDefaultScale. A default height of 0 gives scale 0 instead of a division by zero.
    const float s = (mDefaultConeHeight != 0 ? current / mDefaultConeHeight : 0) * mDefaultScale;
    menu->transform().SetLocalScale({s, s, s});
}

}  // namespace Game
