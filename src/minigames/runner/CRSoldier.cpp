/*
 * Keeps one crowd member's body, joint and capsules in step with its group. OnAwake looks up the
 * parts, and the later methods accept that some may be absent. Joining a group ties the joint to
 * the anchor body and lets the group switch the physics on; leaving undoes both. The capsules can
 * start at zero size and grow over the following updates.
 */
#include "minigames/runner/CRSoldier.h"

#include <algorithm>

#include "core/CRExtention.h"
#include "minigames/runner/CRCollisionHandler.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::CapsuleCollider;
using platform::engine::CollisionDetectionMode;
using platform::engine::RigidbodyInterpolation;

namespace CR {

void Soldier::OnAwake() {
    auto* obj = sceneObject();
    mRB = obj->GetComponent<platform::engine::Rigidbody>();
    mJoint = obj->GetComponent<platform::engine::Joint>();
    mCollisionCollider = obj->GetComponent<CapsuleCollider>();
    mTriggerCollider = CRExtention::GetComponentOnlyInChildren<CapsuleCollider>(obj);
    if (mTriggerCollider) mCollisionHandler = mTriggerCollider->sceneObject()->GetOrAddComponent<CollisionHandler>();
    CollectPlayers();
}

void Soldier::OnUpdate() {
    ProcessMove();
    ProcessCollider();
}

void Soldier::Prepare() {
    SetCollideEnable(true);
    SetPhysicsEnable(false);
}

void Soldier::Release() {
    Entity::Release();
    SetCollideEnable(false);
    SetPhysicsEnable(false);
    DetachGroup();
    mColliderExpandDuration = 0;
    mColliderExpandTime = 0;
}

void Soldier::PrepareCollider(float collisionRadius, float triggerRadius, float expandDuration) {
    mCollisionRadius = std::max(0.0f, collisionRadius);
    mTriggerRadius = std::max(0.0f, triggerRadius);
    mColliderExpandDuration = std::max(0.0f, expandDuration);
    mColliderExpandTime = 0;
    // With an expand time the capsules start at radius 0 and ProcessCollider grows them; without
    // one they get full size at once.
    SetRadii(mColliderExpandDuration > 0 ? 0.0f : 1.0f);
}

void Soldier::SetRadii(float t) {
    if (mCollisionCollider) mCollisionCollider->radius = mCollisionRadius * t;
    if (mTriggerCollider) mTriggerCollider->radius = mTriggerRadius * t;
}

void Soldier::ProcessCollider() {
    if (mColliderExpandDuration <= 0) return;
    mColliderExpandTime += platform::engine::Time::deltaTime();
    // With a duration of 2 and a radius of 0.4, 0.5 seconds gives a share of 0.25 and a radius of
    // 0.1. The clamp stops a long last frame from overshooting the full radius.
    SetRadii(std::clamp(mColliderExpandTime / mColliderExpandDuration, 0.0f, 1.0f));
    if (mColliderExpandTime >= mColliderExpandDuration) {
        mColliderExpandDuration = 0;
        mColliderExpandTime = 0;
    }
}

void Soldier::AttachGroup(SoldierGroup* group) {
    if (!group) return;
    mGroup = group;
    // The joint is tied before the group turns the physics on, so the body is already held by the
    // anchor when it becomes dynamic.
    if (mJoint) mJoint->connectedBody = group->mRB;
    group->AttachSoldier(this);
}

void Soldier::DetachGroup() {
    if (mGroup) mGroup->DetachSoldier(this);
    if (mJoint) mJoint->connectedBody = nullptr;
}

void Soldier::SetPhysicsEnable(bool enable) {
    if (!mRB) return;
    if (enable) {
        mRB->isKinematic = false;
        mRB->interpolation = RigidbodyInterpolation::Interpolate;
        mRB->collisionDetectionMode = CollisionDetectionMode::Continuous;
    } else {
        // Reverses the enabling order: the detection mode changes while the body may still be
        // dynamic, so this method never leaves Continuous set on a kinematic body.
        mRB->interpolation = RigidbodyInterpolation::None;
        mRB->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
        mRB->isKinematic = true;
    }
}

}  // namespace CR
