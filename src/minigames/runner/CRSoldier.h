#pragma once
#include "minigames/runner/CREntity.h"
#include "platform/engine/animation/Joint.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace CR {

class SoldierGroup;

// One member of the crowd: a physics body tied by its joint to the group's anchor, a solid
// capsule on its object and a trigger capsule (with the relay) on its first child that has one.
class Soldier : public Entity {
public:
    platform::engine::Ref<platform::engine::Rigidbody> mRB;
    platform::engine::Ref<platform::engine::Joint> mJoint;
    platform::engine::Ref<platform::engine::CapsuleCollider> mCollisionCollider;
    platform::engine::Ref<platform::engine::CapsuleCollider> mTriggerCollider;
    platform::engine::Ref<SoldierGroup> mGroup;
    float mCollisionRadius = 0;
    float mTriggerRadius = 0;
    float mColliderExpandDuration = 0;
    float mColliderExpandTime = 0;

    void OnAwake() override;
    void OnUpdate() override;
    void Prepare() override;
    void Release() override;

    void PrepareCollider(float collisionRadius, float triggerRadius, float expandDuration);
    void AttachGroup(SoldierGroup* group);
    void DetachGroup();
    void SetPhysicsEnable(bool enable);

private:
    void ProcessCollider();
    void SetRadii(float t);
};

}  // namespace CR
