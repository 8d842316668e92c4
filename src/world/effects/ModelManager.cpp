/*
 * Writes the height of the shadow plane into materials once, in Start. The model's own materials
 * use its root height plus an offset, while each listed effect uses its own height. Later movement
 * is not followed.
 */
#include "world/effects/ModelManager.h"

#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {
constexpr const char* kShadowPostion = "_ShadowPostion";
}

void ModelManager::Start() {
    Position = transform().position().y;
    smrs.clear();
    mats.clear();
    for (auto* renderer : sceneObject()->GetComponentsInChildren<platform::engine::SkinnedMeshRenderer>()) {
        smrs.emplace_back(renderer);
        for (const auto& m : renderer->materials())
            if (m) mats.push_back(m);
    }
    // The extra 0.02 lifts the plane slightly: a model at height 1 with offset 0.5 gets 1.52.
    for (const auto& m : mats) m->SetFloat(kShadowPostion, ShadowPositionOffset + Position + 0.02f);
    for (const auto& ref : SetEffectMats) {
        platform::engine::ParticleSystem* effect = ref.Get();
        if (!effect) continue;
        auto* renderer = effect->sceneObject()->GetComponent<platform::engine::ParticleSystemRenderer>();
        if (!renderer) continue;
        renderer->material().SetFloat(kShadowPostion, effect->transform().position().y + 0.005f);
    }
}

void ModelManager::OnDestroy() { mats.clear(); }
