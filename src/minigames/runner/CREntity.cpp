/*
 * Drives a scene object for the scripts: placement, straight-line movement, contact reporting and
 * animation. Awake finds the collision relay and the animation players, and Update advances the
 * current move by one step. Contact data lives in the relay, so the collision methods only forward
 * to it. Scripts call Prepare to switch the collider on and Release to drop the move, the contact
 * callbacks and the parent.
 */
#include "minigames/runner/CREntity.h"

#include <cmath>

#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "minigames/runner/CRCollisionHandler.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Collider;
using platform::engine::Time;
using platform::engine::Transform;
using platform::engine::Vector3;

namespace CR {

void Entity::OnAwake() {
    // The relay is added only to objects that have a collider; without one, the collision methods
    // below do nothing.
    if (sceneObject()->GetComponent<Collider>())
        mCollisionHandler = sceneObject()->GetOrAddComponent<CollisionHandler>();
    CollectPlayers();
}

void Entity::CollectPlayers() {
    // Cleared first, so that a repeated call rebuilds the list instead of doubling it.
    mPlayers.clear();
    for (auto* p : sceneObject()->GetComponentsInChildren<GPUSkinningPlayerMono>(true)) mPlayers.emplace_back(p);
}

void Entity::OnUpdate() { ProcessMove(); }

void Entity::Prepare() { SetCollideEnable(true); }

void Entity::Release() {
    // A move cut short here loses its arrival callback without calling it.
    StopMove();
    ClearCollideData();
    ClearRoot();
}

void Entity::SetData(int id, int tag) {
    mID = id;
    // The relay keeps its own copy of the id, and that copy is what other relays report; SetID
    // changes only the entity's.
    if (mCollisionHandler) mCollisionHandler->SetEntity(this, id, tag);
}

void Entity::RegisterCollideData(int collideTags, ContactAct enter, ContactAct exit) {
    if (mCollisionHandler) mCollisionHandler->SetCollideData(collideTags, std::move(enter), std::move(exit));
}

void Entity::ClearCollideData() {
    if (mCollisionHandler) mCollisionHandler->ClearCollideData();
}

void Entity::SetCollideEnable(bool enable) {
    if (mCollisionHandler && mCollisionHandler->mCollider) mCollisionHandler->mCollider->SetEnabled(enable);
}

void Entity::SetColliderSize(float x, float z) {
    if (!mCollisionHandler || !mCollisionHandler->mCollider) return;
    Collider* c = mCollisionHandler->mCollider.Get();
    // A box takes x and z as its size and keeps its height; a capsule or sphere takes x as its
    // radius and ignores z.
    if (auto* box = dynamic_cast<platform::engine::BoxCollider*>(c)) box->size = Vector3(x, box->size.y, z);
    else if (auto* capsule = dynamic_cast<platform::engine::CapsuleCollider*>(c)) capsule->radius = x;
    else if (auto* sphere = dynamic_cast<platform::engine::SphereCollider*>(c)) sphere->radius = x;
}

void Entity::InitScale(float scale) { transform().SetLocalScale(Vector3(scale)); }

void Entity::InitPosition(float x, float y, float z, bool forward) {
    transform().SetPosition(Vector3(x, y, z));
    transform().SetRotation(platform::engine::math::Euler(Vector3(0, forward ? 0.0f : 180.0f, 0)));
}

void Entity::SetPosition(float x, float z) {
    const Vector3 p = transform().position();
    transform().SetPosition(Vector3(x, p.y, z));
}

void Entity::SetRoot(Transform* root, float offsetX, float offsetZ) {
    if (!root) return;
    mRoot = root;
    transform().SetParent(root, true);
    // The offset is added to the root's world position, so the root's rotation and scale do not
    // affect it; y becomes the root's.
    transform().SetPosition(root->position() + Vector3(offsetX, 0, offsetZ));
}

void Entity::ClearRoot() {
    // An entity that was never given a root keeps the parent it has.
    if (mRoot) transform().SetParent(nullptr, true);
}

void Entity::StartMove(float x, float z, float speed, Callback onArrive) {
    // The destination takes the current height, so the move itself stays level.
    mMoveDest = Vector3(x, transform().position().y, z);
    // The sign of the speed is dropped, as the direction comes from the destination alone.
    mMoveSpeed = std::abs(speed);
    mMoveCompleteCallback = std::move(onArrive);
    mMoving = true;
}

void Entity::StopMove() {
    mMoving = false;
    mMoveCompleteCallback = nullptr;
}

void Entity::ProcessMove() {
    if (!mMoving) return;
    const float step = mMoveSpeed * Time::deltaTime();
    const Vector3 pos = transform().position();
    const Vector3 toDest = mMoveDest - pos;
    // Snaps to the destination when this step would reach or pass it: speed 6 over 0.5 s is a step
    // of 3, so a remaining 2 arrives (4 <= 9) and a remaining 5 moves on by 3. A distance of zero
    // also lands here, which keeps a zero vector out of normalize below.
    if (glm::dot(toDest, toDest) <= step * step) {
        transform().SetPosition(mMoveDest);
        // Taken out before StopMove clears it, and called last, so that a callback which starts
        // the next move does not have that move stopped again.
        Callback arrived = std::move(mMoveCompleteCallback);
        StopMove();
        if (arrived) arrived();
        return;
    }
    transform().SetPosition(pos + glm::normalize(toDest) * step);
}

void Entity::PlayAnimation(const std::string& animName, float normalizedTime) {
    // An empty or all-whitespace name leaves the current animation alone.
    if (animName.find_first_not_of(" \t\r\n") == std::string::npos) return;
    for (auto& ref : mPlayers) {
        if (!ref) continue;
        // Players are initialised on first use; one that still has no player after Init is
        // skipped.
        if (!ref->Player()) ref->Init();
        if (auto* player = ref->Player()) player->Play(animName, normalizedTime);
    }
}

void Entity::PlayAnimationQueue(const std::string& animNames, bool loop) {
    if (animNames.find_first_not_of(" \t\r\n") == std::string::npos) return;
    for (auto& ref : mPlayers) {
        if (!ref) continue;
        if (!ref->Player()) ref->Init();
        if (auto* player = ref->Player()) player->PlayQueue(animNames, loop);
    }
}

}  // namespace CR
