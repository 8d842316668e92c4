/*
 * Spawns effects at a unit from assets that may arrive after the call. Add hands out an id at once
 * and leaves the rest to the load callback, which drops the effect if the component, the asset,
 * the parent or the unit is gone. Only a placed effect is recorded in mDist, with its timer at
 * zero.
 */
#include "arena/UnitEffectComp.h"

#include <glm/gtc/quaternion.hpp>

#include "assets/AssetManager.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ArenaSLG::FunComp::Func {

namespace {
using platform::engine::Quaternion;
using platform::engine::Vector3;

// The rotation whose forward is the direction; none for a zero direction.
Quaternion LookAlong(const Vector3& direction) {
    // A length under 0.00001 counts as zero; normalizing a zero vector would divide by zero.
    if (glm::dot(direction, direction) < 1e-10f) return Quaternion(1, 0, 0, 0);
    const Vector3 forward = glm::normalize(direction);
    // With forward within about 0.8 degrees of vertical, its cross product with up nearly
    // vanishes, so another up axis is used.
    const Vector3 up = std::abs(glm::dot(forward, platform::engine::math::up)) > 0.9999f ? Vector3(0, 0, -1)
                                                                                         : platform::engine::math::up;
    return glm::quatLookAtLH(forward, up);
}
}  // namespace

UnitEffectComp::UnitEffectComp() : alive_(std::make_shared<bool>(true)) {}

int UnitEffectComp::Add(const std::string& effectResPath, platform::engine::SceneObject* parentGO,
                        const Vector3& offset, const Vector3& rot, float destroyTimer, TransformCallback outTrans) {
    const int id = sAutoGenerateId++;
    // The callback captures this, which may be destroyed before the asset arrives; the token
    // expires with alive_ and tells it so.
    std::weak_ptr<bool> alive = alive_;
    platform::engine::Ref<platform::engine::SceneObject> parent(parentGO);
    platform::engine::Ref<platform::engine::SceneObject> unitObject(mUnit ? mUnit->UnitGameObject() : nullptr);
    KDV::Asset::AssetManager::ArenaSLG().GetSmart(
        effectResPath, [this, alive, id, parent, unitObject, offset, rot, destroyTimer,
                        outTrans = std::move(outTrans)](std::shared_ptr<platform::bundles::TemplateAsset> asset) {
            if (alive.expired() || !asset || asset->IsDestroyed()) return;
            platform::engine::SceneObject* parentObject = parent.Get();
            // The effect belongs at a live unit under a live parent.
            if (!parentObject || !unitObject) return;
            platform::engine::SceneObject* instance = asset->Instantiate(&parentObject->transform());
            if (!instance) return;
            instance->transform().SetPosition(unitObject->transform().position() + offset);
            // rot is a direction to face, not a set of angles.
            instance->transform().SetRotation(LookAlong(rot));
            // Runs after placement, so the caller can override position and rotation.
            if (outTrans) outTrans(&instance->transform());
            if (auto* particles = instance->GetComponent<platform::engine::ParticleSystem>())
                particles->sceneObject()->SetActive(true);
            Comp::EffectData effect;
            effect.id = id;
            effect.effectGO = instance;
            effect.runningTimer = 0;
            effect.destroyTimer = destroyTimer;
            mDist[id] = std::move(effect);
        });
    return id;
}

}  // namespace ArenaSLG::FunComp::Func
