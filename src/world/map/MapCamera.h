/*
 * Declares the map camera rig as a scene component whose state is mostly public, so other map code
 * can read it without a call. MapHelper goes through Instance(), tests the result for null, then
 * uses the rig's position, tileWidth and tileHeight to find the centre tile, and mapAreaBounds to
 * test overlap. Scripts reach the same object through the bound Instance property and the fields
 * listed in DescribeFields. The inline accessors touch one member each, while the Camera itself
 * stays private behind camera().
 */
#pragma once
#include <deque>
#include <functional>

#include "platform/engine/EngineState.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "world/map/CameraAreaMoveLimitType.h"

namespace platform::engine {
// Named here by pointer and inside a Ref, so a forward declaration is enough and the header stays
// light.
class SceneObject;
}  // namespace platform::engine

namespace Game {

// The camera rig of the world and city maps: one-finger pan with inertia, two-finger zoom,
// clamping to the scripts' limit box, the visible area measured by ray casts on the map
// collider, view-change and stable-state callbacks for the scripts, a floating menu kept at
// a constant screen size, frame-rate hints, and a host event on every move. The camera is
// the first one on the rig object or below it. Main thread only.
class MapCamera : public platform::engine::Component {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Bounds = platform::engine::Bounds;
    using Callback = std::function<void()>;

    // The rig created last; nullptr once it is destroyed.
    static MapCamera* Instance() { return s_instance.Get(); }

    // Can be null, because camera_ starts out empty; test the result before using it.
    platform::engine::Camera* camera() const { return camera_.Get(); }
    bool IsStabled() const { return isStable; }
    // Reads isMoving, the flag SetEnableMove writes. It is separate from operationEnable, so
    // changing one leaves the other as it was.
    bool EnableMove() const { return isMoving; }
    void SetEnableMove(bool moving) { isMoving = moving; }

    void SetTileSize(float width, float height);
    void WaitStableState(Callback callback);
    bool SetCameraActive(bool active);
    // Changes the flag alone: a position or zoom already stored in the rig is kept.
    void SetOperationEnable(bool enable) { operationEnable = enable; }
    void SetArea(bool triggerArea);
    void InitAreaBounds();
    // FourBounds hands these to Lua in parameter order, so minX, maxX, minY, maxY must keep this
    // order here and in GetScreenBounds.
    void GetAreaBounds(float& minX, float& maxX, float& minY, float& maxY) const;
    void GetScreenBounds(float& minX, float& maxX, float& minY, float& maxY) const;
    void BindMenuGameObject(platform::engine::SceneObject* menuObj, float defaultScale, float cameraSilent);
    // Lets go of the reference and nothing else: the menu object, its current scale and
    // mDefaultScale are left as they are.
    void UnBindMenuGameObject() { mMenuGameObject = nullptr; }
    void ForceMoveEnd();
    void SetMoveLimit(const Bounds& bounds, CameraAreaMoveLimitType limitType);
    void SetMovePosition(Vector2 position, bool lerp, bool triggerArea);
    void AddMovePosition(Vector2 delta, bool lerp);
    void SetZoomLimit(float defaultZoom, float limitMin, float limitMax);
    void SetZoomSize(float size, bool lerp, bool triggerArea);
    // Answers the rig's stored zoom value, not one read back from the Camera.
    float GetZoomSize() const { return cameraZoomTemp; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Both sizes are divisors in the world-to-tile conversion. While they are still 0,
    // MapHelper::GetCameraCenterLocation answers tile (0, 0) whatever the rig's position.
    float tileWidth = 0;
    float tileHeight = 0;
    std::deque<Callback> stableCallbacks;
    bool isStable = true;
    float farClipPlane = 0;
    bool operationEnable = true;
    bool isActive = true;
    Bounds mapBounds;
    Bounds screenAreaBounds;
    Bounds mapAreaBoundsTemp;
    // A world-space box: MapHelper::IsIntersectCamera compares its min and max on x and y with
    // rectangles given in world units.
    Bounds mapAreaBounds;
    Callback onCameraViewChanged;
    float areaBoundsExtendRate = 0.1f;
    float areaBoundsTriggerDistance = 1.0f;
    float areaBoundsTriggerSize = 2.0f;
    // Room for a single hit, so a ray cast that fills this array can report one collider at most.
    platform::engine::RaycastHit rcArr[1];
    platform::engine::Ref<platform::engine::SceneObject> mMenuGameObject;
    float mDefaultScale = 1.0f;
    float mCameraSilentHeight = 0;
    float mDefaultConeHeight = 0;
    CameraAreaMoveLimitType moveLimitType = CameraAreaMoveLimitType::LimitCenter;
    Vector3 cameraPositionTemp{0, 0, 0};
    float cameraMoveLerpTime = 10;
    float cameraMoveLerpTimeTemp = 10;
    float moveCo = 1.0f;
    float inertia = 8.0f;
    float screenCo = 0;
    bool isMoving = false;
    Vector3 prevPositionTemp{0, 0, 0};
    int currentFingerId = -1;
    float cameraZoomTemp = 0;
    // The limits are negative, so the maximum is the one nearer zero: -20 is above the default of
    // -30, which is above the minimum of -50.
    float zoomMax = -20;
    float zoomMin = -50;
    float defaultZoom = -30;
    platform::engine::Touch oldTouch1;
    platform::engine::Touch oldTouch2;
    float cameraZoomLerpTime = 10;
    float zoomCo_Perspective = 0.2f;
    float zoomCo_Orthographic = 0.2f;

    // The scene settings, and the listener the scripts set.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // The quoted names are keys handed to the visitor beside the member pointers, so keep them
        // when a member is renamed. The zoom limits and tile sizes are not listed; they start from
        // the initialisers above and have setters of their own.
        d.Field("areaBoundsExtendRate", &MapCamera::areaBoundsExtendRate, Template);
        d.Field("areaBoundsTriggerDistance", &MapCamera::areaBoundsTriggerDistance, Template);
        d.Field("areaBoundsTriggerSize", &MapCamera::areaBoundsTriggerSize, Template);
        d.Field("cameraMoveLerpTime", &MapCamera::cameraMoveLerpTime, Template);
        d.Field("moveCo", &MapCamera::moveCo, Template);
        d.Field("inertia", &MapCamera::inertia, Template);
        d.Field("cameraZoomLerpTime", &MapCamera::cameraZoomLerpTime, Template);
        d.Field("zoomCo_Perspective", &MapCamera::zoomCo_Perspective, Template);
        d.Field("zoomCo_Orthographic", &MapCamera::zoomCo_Orthographic, Template);
        d.Field("onCameraViewChanged", &MapCamera::onCameraViewChanged, Script);
    }
    bool canZoom = false;

    static constexpr float kDragLerpRate = 15;
    static constexpr float kArriveDistance = 0.05f;
    static constexpr float kAreaRayLength = 5000;

private:
    bool HasCamera() const;
    float CurrentZoom() const;
    void ReadTargetsFromRig();
    void HandleDrag();
    void HandlePinch();
    void ApplyMove();
    void ApplyZoom();
    void ClampTarget();
    void HintFrameRate() const;
    void RunStableCallbacks();
    void WritePosition(const Vector3& position);
    void ComputeVisibleArea();
    float RayHitOrZero(const Vector3& screenPoint, bool wantX);
    float ConeHeight(float distance) const;
    void ScaleMenu();

    // Defined inline in the class, so every source file that includes this header shares one
    // reference.
    static inline platform::engine::Ref<MapCamera> s_instance;
    platform::engine::Ref<platform::engine::Camera> camera_;
};

}  // namespace Game
