/*
 * Picks active cameras and converts points between world, viewport and screen pixels. World points
 * go through unscaled camera space, where HalfExtents turns offsets into viewport fractions, and
 * pixelRect turns those into pixels; the opposite direction undoes each step, and rays are built
 * on it. The matrices describe the same view for culling. The screen size behind pixelRect and
 * aspect comes from the current engine, so these conversions need one.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/PreCullReceiver.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

namespace {
constexpr float kTinyDepth = 1e-6f;

Vector3 ToCameraSpace(const Transform& t, const Vector3& world) {
    return glm::inverse(t.rotation()) * (world - t.position());
}
Vector3 FromCameraSpace(const Transform& t, const Vector3& local) { return t.position() + t.rotation() * local; }
}  // namespace

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (const auto& obj : Engine::Current().objects()) {
        if (obj->IsDestroying() || !obj->activeInHierarchy() || !obj->CompareTag("MainCamera")) continue;
        for (auto* cam : obj->GetComponents<Camera>())
            if (cam->enabled()) return cam;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Engine::HasCurrent()) return out;
    for (const auto& obj : Engine::Current().objects()) {
        if (obj->IsDestroying() || !obj->activeInHierarchy()) continue;
        for (auto* cam : obj->GetComponents<Camera>())
            if (cam->enabled()) out.push_back(cam);
    }
    // Lowest depth comes first, and the stable sort keeps cameras of equal depth in object order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void Camera::Awake() {}
void Camera::OnDestroy() {}

Rect Camera::pixelRect() const {
    const auto& screen = Engine::Current().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return Rect{rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }
float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rectangle with no height gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    // A 60 degree view reaches tan(30 degrees), about 0.577, up and down at one unit in front.
    const float halfHeight = orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 c = ToCameraSpace(transform(), world);
    const Vector2 he = HalfExtents();
    float scale = 1;
    // A depth near zero is replaced by a tiny one to avoid dividing by zero. Behind the camera the
    // scale is negative, so the point comes out mirrored; the returned z tells the cases apart.
    if (!orthographic_) scale = std::abs(c.z) < kTinyDepth ? 1.0f / kTinyDepth : 1.0f / c.z;
    // With orthographic size 5, a point 2.5 above the axis lies at half the extent, giving y 0.75.
    return {c.x * scale / he.x * 0.5f + 0.5f, c.y * scale / he.y * 0.5f + 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Vector2 he = HalfExtents();
    // Perspective extents grow with depth, so a viewport z of 0 gives the camera's own position
    // whatever x and y are.
    const float depthScale = orthographic_ ? 1.0f : v.z;
    const Vector3 c{(v.x - 0.5f) * 2 * he.x * depthScale, (v.y - 0.5f) * 2 * he.y * depthScale, v.z};
    return FromCameraSpace(transform(), c);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // Rays start on the near plane. Orthographic ones are parallel; perspective ones fan out from
    // the camera position.
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane_});
    if (orthographic_) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}
Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so the transform's scale stays out of it, as in
    // ToCameraSpace.
    return glm::inverse(glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float h = orthographicSize_, w = orthographicSize_ * aspect();
        // The LH_NO form looks along +z and maps near to far onto -1 to 1, the range
        // IsInsideCullingVolume tests.
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane_, farClipPlane_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::cullingMatrix() const {
    return cullingOverride_ ? *cullingOverride_ : projectionMatrix() * worldToCameraMatrix();
}

bool Camera::IsInsideCullingVolume(const Vector3& world) const {
    const Vector4 clip = cullingMatrix() * Vector4(world, 1.0f);
    // Without an override, perspective w is the depth, so this drops points level with or behind
    // the camera; orthographic w is 1.
    if (clip.w <= 0) return false;
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
}

void Camera::Render() {
    // A copy: a receiver may add or remove components of the object.
    const auto receivers = sceneObject()->GetComponents<PreCullReceiver>();
    for (auto* receiver : receivers) {
        auto* component = dynamic_cast<Component*>(receiver);
        if (component && component->isActiveAndEnabled() && !component->IsDestroyed()) receiver->OnPreCull();
    }
}

}  // namespace platform::engine
