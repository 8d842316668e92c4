/*
 * Drives the bending effect from the camera on the same object. OnEnable looks that camera up,
 * Update publishes the shader globals and OnPreCull replaces the culling matrix; without a camera
 * both do nothing. The shader keyword is separate: it changes only through SwitchGlobalBending,
 * not when the component is enabled or disabled.
 */
#include "world/map/WorldBendingCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace WorldBending {

using platform::engine::Shader;

const platform::engine::Matrix4x4 WorldBendingCamera::s_orthoMatrix =
    glm::orthoLH_NO(-99.0f, 99.0f, -99.0f, 99.0f, 0.001f, 99.0f);

int WorldBendingCamera::_WorldSpaceBendingCameraPos() {
    // The function-local static looks the id up on the first call and reuses it afterwards.
    static const int id = Shader::PropertyToID("_WorldSpaceBendingCameraPos");
    return id;
}

int WorldBendingCamera::_BendingAmount() {
    static const int id = Shader::PropertyToID("_BendingAmount");
    return id;
}

void WorldBendingCamera::SwitchGlobalBending(bool enable) {
    if (Shader::IsKeywordEnabled(_WORLD_BENDING_ON) == enable) return;
    if (enable) Shader::EnableKeyword(_WORLD_BENDING_ON);
    else Shader::DisableKeyword(_WORLD_BENDING_ON);
}

void WorldBendingCamera::OnEnable() { m_camera = sceneObject()->GetComponent<platform::engine::Camera>(); }

void WorldBendingCamera::OnDisable() {
    // Hands culling back to the camera's own matrix, since the override would otherwise outlast
    // this component.
    if (auto* cam = m_camera.Get()) cam->ResetCullingMatrix();
    m_camera = nullptr;
}

void WorldBendingCamera::Update() {
    const auto* cam = m_camera.Get();
    if (!cam) return;
    const platform::engine::Vector3 p = cam->transform().position();
    Shader::SetGlobalVector(_WorldSpaceBendingCameraPos(), {p.x, p.y, p.z, 0});
    Shader::SetGlobalFloat(_BendingAmount(), globalBendingAmountValue);
}

void WorldBendingCamera::OnPreCull() {
    auto* cam = m_camera.Get();
    if (!cam) return;
    cam->ResetCullingMatrix();
    // Rebuilt before each cull because the view matrix follows the camera; it applies first,
    // taking world points to camera space, then the fixed box projects them.
    cam->SetCullingMatrix(s_orthoMatrix * cam->worldToCameraMatrix());
}

}  // namespace WorldBending
