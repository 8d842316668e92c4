/*
 * Adds the chosen depth texture modes to the camera on the same object when enabled; modes already
 * set stay, and nothing is cleared here.
 */
#include "world/EnableCameraDepth.h"

#include "platform/engine/Camera.h"
#include "platform/engine/DepthTextureMode.h"
#include "platform/engine/SceneObject.h"

void EnableCameraDepth::OnEnable() {
    auto* camera = sceneObject()->GetComponent<platform::engine::Camera>();
    if (!camera) return;
    if (depth) camera->depthTextureMode |= platform::engine::DepthTextureMode::Depth;
    if (depthNormal) camera->depthTextureMode |= platform::engine::DepthTextureMode::DepthNormals;
}
