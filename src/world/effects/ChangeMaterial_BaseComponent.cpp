/*
 * Records the skinned meshes of a model, swaps their materials for copies of mMaterial and
 * restores them on request. Play starts a swap and sets the range and time, after which Update
 * advances the progress and passes it to SetProgress, which subclasses override. The mesh list
 * links these steps: it holds both the renderers to write to and the materials to put back.
 */
#include "world/effects/ChangeMaterial_BaseComponent.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Material;
using platform::engine::MaterialPtr;
using platform::engine::SkinnedMeshRenderer;

void ChangeMaterial_BaseComponent::Awake() { RefreshTargetMeshRenderers(sceneObject()); }

// What is recorded here is what ResetMaterial restores, so call it while the model wears its
// initial materials. Only direct children are searched, not the target itself or deeper levels.
void ChangeMaterial_BaseComponent::RefreshTargetMeshRenderers(platform::engine::SceneObject* target) {
    mMeshInfoList.clear();
    if (!target) return;
    for (platform::engine::Transform* child : target->transform().children()) {
        auto* renderer = child->sceneObject()->GetComponent<SkinnedMeshRenderer>();
        if (renderer) mMeshInfoList.push_back({renderer, renderer->sharedMaterials()});
    }
}

void ChangeMaterial_BaseComponent::ChangeMaterial() {
    if (!mMaterial) return;
    // Set before the completion hook runs, since an override may ask IsChangeMaterial.
    isChangeMaterial_ = true;
    for (const SkinnedMeshInfo& info : mMeshInfoList) {
        SkinnedMeshRenderer* renderer = info.mesh.Get();
        if (!renderer) continue;
        const std::vector<MaterialPtr>& current = renderer->sharedMaterials();
        std::vector<MaterialPtr> changed;
        changed.reserve(current.size());
        for (const MaterialPtr& old : current) {
            // Each slot gets its own copy, so it can keep its own texture and mMaterial itself
            // stays unchanged.
            auto copy = std::make_shared<Material>(*mMaterial);
            const platform::engine::TexturePtr texture = old ? old->mainTexture() : nullptr;
            copy->SetMainTexture(texture);
            copy->SetTexture("_Main_Texture", texture);
            changed.push_back(std::move(copy));
        }
        renderer->SetMaterials(std::move(changed));
    }
    ChangeMaterialComplete();
}

void ChangeMaterial_BaseComponent::ResetMaterial() {
    isChangeMaterial_ = false;
    for (const SkinnedMeshInfo& info : mMeshInfoList)
        if (SkinnedMeshRenderer* renderer = info.mesh.Get()) renderer->SetSharedMaterials(info.initMaterials);
    ChangeMaterialComplete();
}

void ChangeMaterial_BaseComponent::SetProgress(float) {}
void ChangeMaterial_BaseComponent::ChangeMaterialComplete() {}

void ChangeMaterial_BaseComponent::Update() {
    // The frame that steps past totalTime still runs and delivers maxValue; the next one stops
    // here.
    if (!isChangeMaterial_ || curTime > totalTime) return;
    curTime += platform::engine::Time::deltaTime();
    // From 0 to 1 over 2 seconds, a curTime of 0.5 gives t = 0.25 and the value 0.25. A totalTime
    // of 0 counts as finished.
    const float t = std::min(totalTime > 0 ? curTime / totalTime : 1.0f, 1.0f);
    const float value = minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f);
    curValue = lastValue = value;
    SetProgress(value);
}

void ChangeMaterial_BaseComponent::Play(bool isGradualChange, float min, float max, float time) {
    ChangeMaterial();
    minValue = min;
    maxValue = max;
    totalTime = time;
    // Without a gradual change the clock starts at its end, so the next Update goes straight to
    // max.
    curTime = isGradualChange ? 0 : time;
}

void ChangeMaterial_BaseComponent::SetFloatOnMeshes(const char* property, float value) {
    // Renderers that have gone since they were recorded are skipped.
    for (const SkinnedMeshInfo& info : mMeshInfoList) {
        SkinnedMeshRenderer* renderer = info.mesh.Get();
        if (!renderer) continue;
        for (const MaterialPtr& m : renderer->materials())
            if (m) m->SetFloat(property, value);
    }
}
