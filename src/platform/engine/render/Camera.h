#pragma once
#include <optional>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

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
    // Extra textures the camera renders for effects (DepthTextureMode flags).
    int depthTextureMode = 0;
    // Where the camera renders; none renders to the screen.
    TexturePtr targetTexture;

    // The viewport rectangle and the target texture are set by code; copies keep them.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic, Template | Copy);
        d.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize, Template | Copy);
        d.Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView, Template | Copy);
        d.Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane, Template | Copy);
        d.Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane, Template | Copy);
        d.Property("depth", &Camera::depth, &Camera::SetDepth, Template | Copy);
        d.Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask, Template | Copy);
        d.Property("rect", &Camera::rect, &Camera::SetRect, Copy);
        d.Field("targetTexture", &Camera::targetTexture, Copy);
    }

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

    // Camera space is unscaled and looks along +z, like the world (left-handed).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // What culling tests against: projection × world-to-camera unless overridden.
    Matrix4x4 cullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& m) { cullingOverride_ = m; }
    void ResetCullingMatrix() { cullingOverride_.reset(); }
    // Whether a world point lies inside the culling volume.
    bool IsInsideCullingVolume(const Vector3& world) const;
    // One render of the camera into its target: its object's PreCullReceiver components hear
    // it before culling.
    void Render();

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
    std::optional<Matrix4x4> cullingOverride_;
};

}  // namespace platform::engine
