/*
 * Drives the field of view of the cameras below the rig. Init snaps them to the initial value;
 * SetTargetFov later starts one tween per active camera toward the value CalcTargetFov derives
 * from the screen's shape. The four field-of-view methods open with a hotpatch hook, ahead of any
 * other work, so a script can take their place.
 */
#include "arena/camera/ArenaSLGCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "platform/tween/Tweens.h"

namespace ArenaSLG {

using platform::engine::Camera;

namespace {

std::vector<Camera*> ActiveCameras(platform::engine::Component& rig) {
    return rig.sceneObject()->GetComponentsInChildren<Camera>(false);
}

}  // namespace

void ArenaSLGCamera::Awake() {
    if (!ShakeComp) ShakeComp = sceneObject()->GetComponent<CameraShakeComponent>();
}

void ArenaSLGCamera::Init() {
    KDV_HOTPATCH(void, ArenaSLGCamera, Init);
    SetInitFov();
}

void ArenaSLGCamera::SetInitFov() {
    KDV_HOTPATCH(void, ArenaSLGCamera, SetInitFov);
    for (Camera* camera : ActiveCameras(*this)) camera->SetFieldOfView(FovInitValue);
}

void ArenaSLGCamera::SetTargetFov() {
    KDV_HOTPATCH(void, ArenaSLGCamera, SetTargetFov);
    const float target = CalcTargetFov();
    for (Camera* camera : ActiveCameras(*this)) {
        // The tween runs on after this call, so its callbacks hold a weak reference and do nothing
        // once the camera is gone.
        platform::engine::Ref<Camera> weak(camera);
        auto tween = platform::tween::Tweens::To([weak] { return weak ? weak->fieldOfView() : 0.0f; },
                                                 [weak](const float& fov) {
                                                     if (weak) weak->SetFieldOfView(fov);
                                                 },
                                                 target, FovDuration);
        tween->SetEase(platform::tween::Ease::Linear).SetTarget(camera);
    }
}

float ArenaSLGCamera::CalcTargetFov() {
    KDV_HOTPATCH(float, ArenaSLGCamera, CalcTargetFov);
    const auto& screen = platform::engine::Engine::Current().screen();
    const float rate = screen.width > 0 ? static_cast<float>(screen.height) / static_cast<float>(screen.width) : 0.0f;
    // A 2:1 screen lies halfway between the bounds, so t is 0.5 and the defaults give 25. Shapes
    // beyond the bounds, and a zero width, are clamped to an end value.
    const float t = std::clamp((rate - rateMin) / (rateMax - rateMin), 0.0f, 1.0f);
    return FovTargetValueMin + (FovTargetValueMax - FovTargetValueMin) * t;
}

}  // namespace ArenaSLG
