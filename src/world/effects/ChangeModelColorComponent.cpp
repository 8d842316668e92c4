/*
 * Collects the skinned meshes of a model once in Awake, then writes a colour to all their
 * materials on request.
 */
#include "world/effects/ChangeModelColorComponent.h"

#include "platform/engine/scene/Transform.h"

using platform::engine::SkinnedMeshRenderer;

void ChangeModelColorComponent::Awake() {
    mSkinMeshs.clear();
    platform::engine::SceneObject* model = mModelGameObject.Get();
    if (!model) return;
    // Only direct children of the model count; without a model the list stays empty and a colour
    // change does nothing.
    for (platform::engine::Transform* child : model->transform().children())
        if (auto* renderer = child->sceneObject()->GetComponent<SkinnedMeshRenderer>())
            mSkinMeshs.emplace_back(renderer);
}

void ChangeModelColorComponent::ChangeModelColor(const platform::engine::Color& color) {
    for (const auto& ref : mSkinMeshs) {
        SkinnedMeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        // A material slot can be empty, and a recorded renderer can have gone, so both are
        // checked.
        for (const auto& m : renderer->materials()) {
            if (!m) continue;
            m->SetColor(mainColor, color);
            m->SetColor(emissionColor, color);
        }
    }
}
