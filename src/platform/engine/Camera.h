#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ray.h"

namespace platform::engine {

// A viewpoint looking along its transform's +z. Projects between the world, the viewport
// (0..1 across its rectangle of the screen) and the screen in pixels (origin bottom-left).
// A screen or viewport point's z is the distance in front of the camera.
class Camera : public Component {
public:
    // The first enabled, active camera tagged "MainCamera"; nullptr when none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float v) { fieldOfView_ = v; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float v) { nearClipPlane_ = v; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float v) { farClipPlane_ = v; }
    float depth() const { return depth_; }
    void SetDepth(float v) { depth_ = v; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int m) { cullingMask_ = m; }
    // Normalised rectangle of the screen the camera draws into.
    Rect rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void Awake() override;
    void OnDestroy() override;

private:
    // Half extents of the view at one unit in front (perspective) or absolute (orthographic).
    Vector2 HalfExtents() const;

    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    float depth_ = 0;
    int cullingMask_ = -1;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace platform::engine
