/*
 * Creates effect objects from assets delivered through a callback and keeps them in a map by id
 * until they expire or are removed. A request adds nothing to the map by itself; the entry appears
 * when the asset arrives and an instance could be made. Update advances the entries and erases the
 * finished ones after its loop, while Dispose destroys all registered objects at once.
 */
#include "arena/units/AbsEffectComp.h"

#include "assets/AssetManager.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG::Comp {

// Only the lifetime of this flag counts, not its value: the weak copies held by pending requests
// expire together with the component.
AbsEffectComp::AbsEffectComp() : alive_(std::make_shared<bool>(true)) {}

void AbsEffectComp::AddInstance(int id, const std::string& effectResPath, platform::engine::SceneObject* parentGO,
                                Anchor anchor, const platform::engine::Vector3& offset,
                                const platform::engine::Vector3& rot, float destroyTimer, TransformCallback outTrans) {
    std::weak_ptr<bool> alive = alive_;
    platform::engine::Ref<platform::engine::SceneObject> parent(parentGO);
    KDV::Asset::AssetManager::ArenaSLG().GetSmart(
        effectResPath, [this, alive, id, parent, anchor = std::move(anchor), offset, rot, destroyTimer,
                        outTrans = std::move(outTrans)](std::shared_ptr<platform::bundles::TemplateAsset> asset) {
            // The expiry test comes first because the captured this pointer may be dangling by
            // now; mDist is touched only after it passed.
            if (alive.expired() || !asset || asset->IsDestroyed()) return;
            platform::engine::SceneObject* parentObject = parent.Get();
            // The anchor is asked on arrival, not at the request, so an effect for a moving unit
            // appears where the unit is now.
            const std::optional<platform::engine::Vector3> at = anchor ? anchor() : std::nullopt;
            if (!parentObject || !at) return;
            platform::engine::SceneObject* instance = asset->Instantiate(&parentObject->transform());
            if (!instance) return;
            instance->transform().SetPosition(*at + offset);
            instance->transform().SetRotation(Game::LookRotation(rot));
            if (outTrans) outTrans(&instance->transform());
            if (auto* particles = instance->GetComponent<platform::engine::ParticleSystem>()) {
                particles->sceneObject()->SetActive(true);
                particles->Simulate(0, true, true);
                particles->Play();
            }
            EffectData effect;
            effect.id = id;
            effect.effectGO = instance;
            effect.runningTimer = 0;
            effect.destroyTimer = destroyTimer;
            mDist[id] = std::move(effect);
        });
}

void AbsEffectComp::Update(float deltaTime) {
    for (auto& [id, effect] : mDist) {
        if (effect.isDestroy) {
            // Erasing here would invalidate the loop's iterator, so ids are collected and erased
            // afterwards.
            mWaitingRemoveList.push_back(id);
        } else if (effect.Update(deltaTime)) {
            effect.Destroy();
            mWaitingRemoveList.push_back(id);
        }
    }
    for (int id : mWaitingRemoveList) mDist.erase(id);
    // Without this, an id used again later would be erased by the next update.
    mWaitingRemoveList.clear();
}

void AbsEffectComp::Remove(int id) {
    auto it = mDist.find(id);
    if (it != mDist.end()) it->second.isDestroy = true;
}

void AbsEffectComp::Dispose() {
    for (auto& [id, effect] : mDist) effect.Destroy();
    mDist.clear();
}

}  // namespace ArenaSLG::Comp
