/*
 * Adds the chosen depth texture modes to the camera on the same object each time the component is
 * enabled.
 */
#include "world/effects/EnableCameraDepth.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DepthTextureMode.h"
#include "platform/engine/scene/SceneObject.h"

void EnableCameraDepth::OnEnable() {
    auto* camera = sceneObject()->GetComponent<platform::engine::Camera>();
    if (!camera) return;
    // Combining with |= keeps modes that were already set on the camera.
    if (depth) camera->depthTextureMode |= platform::engine::DepthTextureMode::Depth;
    if (depthNormal) camera->depthTextureMode |= platform::engine::DepthTextureMode::DepthNormals;
}
