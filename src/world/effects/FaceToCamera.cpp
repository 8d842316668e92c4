#include "world/effects/FaceToCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/scene/Transform.h"

void FaceToCamera::FixedUpdate() {
    platform::engine::Camera* camera = mCamera.Get();
    if (!camera) camera = platform::engine::Camera::main();
    if (!camera) return;
    const platform::engine::Vector3 forward = camera->transform().forward();
    if (glm::length(forward) < 1e-6f) return;
    // Looking straight up or down the world up is no reference; the camera's own up is.
    platform::engine::Vector3 up{0, 1, 0};
    if (glm::length(glm::cross(forward, up)) < 1e-4f) up = camera->transform().up();
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
}
