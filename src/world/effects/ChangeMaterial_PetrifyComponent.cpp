/*
 * Drives the stone material from the progress and stops or restarts the model's animator with the
 * swap.
 */
#include "world/effects/ChangeMaterial_PetrifyComponent.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/SceneObject.h"

void ChangeMaterial_PetrifyComponent::SetProgress(float value) {
    curValue = value;
    SetFloatOnMeshes("_StatueDegree", value);
}

// The base calls this after a swap and after a reset, with its flag already updated: speed 0, then
// 1.
void ChangeMaterial_PetrifyComponent::ChangeMaterialComplete() {
    if (auto* animator = sceneObject()->GetComponent<platform::engine::Animator>())
        animator->SetSpeed(IsChangeMaterial() ? 0.0f : 1.0f);
}
