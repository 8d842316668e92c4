/*
 * Moves a crowd by moving its anchor body, to which the soldiers' joints are tied. A rally shifts
 * the group along z and the indicator along x, and the anchor then chases the indicator. Anchor
 * movement holds the physics on; attaching, detaching or ending a rally puts it into a timed
 * settling phase instead. A root request waits until the physics is off, then hands the soldiers
 * and the group to the new parent.
 */
#include "minigames/runner/CRSoldierGroup.h"

#include <algorithm>
#include <cmath>

#include "minigames/runner/CRCollisionHandler.h"
#include "minigames/runner/CRSoldier.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::RigidbodyInterpolation;
using platform::engine::Time;
using platform::engine::Transform;
using platform::engine::Vector3;

namespace CR {

namespace {
bool RallyRuns(int type) {
    return type == static_cast<int>(EMoveType::Target) || type == static_cast<int>(EMoveType::Regroup);
}
// Shared by the physics state and the root state; the values must match EPhysicsState and
// ERootState.
constexpr int kNone = 0, kEnable = 1, kDelay = 2;
}  // namespace

void SoldierGroup::OnAwake() {
    Transform& own = transform();
    Transform* anchor = own.Find("Anchor");
    Transform* indicator = own.Find("Indicator");
    // A missing child falls back to the group's own transform, so both references are set after
    // this.
    mAnchor = anchor ? anchor : &own;
    mIndicator = indicator ? indicator : &own;
    auto* anchorObj = mAnchor->sceneObject();
    mRB = anchorObj->GetOrAddComponent<platform::engine::Rigidbody>();
    mRB->useGravity = false;
    // A kinematic anchor is placed by code and not pushed by forces, so the joints pull the
    // soldiers and not the anchor.
    mRB->isKinematic = true;
    mRB->interpolation = RigidbodyInterpolation::Interpolate;
    if (anchorObj->GetComponent<platform::engine::Collider>())
        mCollisionHandler = anchorObj->GetOrAddComponent<CollisionHandler>();
    mPlayers.clear();
}

void SoldierGroup::OnUpdate() {
    ProcessMove();
    ProcessRoot();
    ProcessRally();
    ProcessPhysicsDelay();
}

void SoldierGroup::Prepare() {
    SetCollideEnable(true);
    StopPhysics();
}

void SoldierGroup::Release() {
    StopMove();
    ClearCollideData();
    ClearRoot();
    SetCollideEnable(false);
    // The order matters: ending a rally can restart the settling phase, so StopPhysics comes after
    // it. The list is cleared last because ClearRoot and StopPhysics still walk it.
    StopRally(0);
    StopPhysics();
    mSoldiers.clear();
}

void SoldierGroup::SetAnchorConst(float value) { ANCHOR_SPEED = std::abs(value); }
void SoldierGroup::SetPhysicsConst(float value) { PHYSICS_DELAY = std::abs(value); }

void SoldierGroup::AttachSoldier(Soldier* soldier) {
    if (!soldier) return;
    mSoldiers.emplace_back(soldier);
    // Needed on its own, because StartPhysics leaves the bodies alone when the physics is already
    // running.
    soldier->SetPhysicsEnable(true);
    StartPhysics(true);
}

void SoldierGroup::DetachSoldier(Soldier* soldier) {
    if (!soldier) return;
    const int id = soldier->mID;
    auto it = std::find_if(mSoldiers.begin(), mSoldiers.end(), [id](const auto& s) { return s && s->mID == id; });
    if (it != mSoldiers.end()) mSoldiers.erase(it);
    // The soldier has left the list by now, so the StartPhysics call below settles the others
    // without switching this one on again.
    soldier->SetPhysicsEnable(false);
    StartPhysics(true);
}

void SoldierGroup::SetSoldiersPhysics(bool enable) {
    for (auto& s : mSoldiers)
        if (s) s->SetPhysicsEnable(enable);
}

void SoldierGroup::StartPhysics(bool delay) {
    const int previous = mPhysicsState;
    // State and time are replaced even while the physics runs, so a new settling request restarts
    // the countdown and a plain start cancels it. The bodies are touched only when coming from
    // off.
    mPhysicsState = delay ? kDelay : kEnable;
    mPhysicsTime = delay ? PHYSICS_DELAY : 0;
    if (previous != kNone) return;
    if (mRB) mRB->interpolation = RigidbodyInterpolation::Interpolate;
    SetSoldiersPhysics(true);
}

void SoldierGroup::StopPhysics() {
    const int previous = mPhysicsState;
    mPhysicsState = kNone;
    mPhysicsTime = 0;
    if (previous == kNone) return;
    if (mRB) mRB->interpolation = RigidbodyInterpolation::None;
    SetSoldiersPhysics(false);
}

void SoldierGroup::ProcessPhysicsDelay() {
    if (mPhysicsState != kDelay) return;
    // With a delay of 1 and frames of 0.25 seconds, the fourth call reaches 0 and switches the
    // physics off.
    if (mPhysicsTime > 0) mPhysicsTime -= Time::deltaTime();
    if (mPhysicsTime <= 0) StopPhysics();
}

void SoldierGroup::SetRoot(Transform* root, float offsetX, float offsetZ) {
    if (!root) return;
    const int previous = mRootState;
    mRootState = kDelay;
    mRoot = root;
    mRootOffsetX = offsetX;
    mRootOffsetZ = offsetZ;
    // An idle group is put through one settling phase first; ProcessRoot acts when that has ended.
    if (previous == kNone && mPhysicsState == kNone) StartPhysics(true);
}

void SoldierGroup::ProcessRoot() {
    if (!mRoot || mRootState != kDelay || mPhysicsState != kNone) return;
    mRootState = kEnable;
    Transform* root = mRoot.Get();
    const Vector3 groupPos = transform().position();
    for (auto& s : mSoldiers) {
        if (!s) continue;
        // With the group at x 10, a soldier at x 12 and a root offset of 3, the soldier is given
        // 5. The group itself lands at 3 from the root, so the gap of 2 is kept in these numbers.
        const Vector3 offset = s->transform().position() - groupPos + Vector3(mRootOffsetX, 0, mRootOffsetZ);
        s->Entity::SetRoot(root, offset.x, offset.z);
    }
    transform().SetParent(root, true);
    transform().SetPosition(root->position() + Vector3(mRootOffsetX, 0, mRootOffsetZ));
}

void SoldierGroup::ClearRoot() {
    const int previous = mRootState;
    mRoot = nullptr;
    mRootState = kNone;
    mRootOffsetX = 0;
    mRootOffsetZ = 0;
    // A request still waiting has re-parented nothing, so there is nothing to undo.
    if (previous != kEnable) return;
    for (auto& s : mSoldiers)
        if (s) s->transform().SetParent(nullptr, true);
    transform().SetParent(nullptr, true);
}

void SoldierGroup::StartRally(int type, float x, float z, float speedX, float speedZ) {
    if (!RallyRuns(type)) return;
    if (type == mRallyType) {
        ModifyRally(x, z, speedX, speedZ);
        return;
    }
    if (mRallyType != 0) StopRally(mRallyType);
    mRallyType = type;
    mRallyPoint = {x, z};
    mRallyVelocity = {std::abs(speedX), std::abs(speedZ)};
}

void SoldierGroup::ModifyRally(float x, float z, float speedX, float speedZ) {
    if (mRallyType == 0) return;
    mRallyPoint = {x, z};
    mRallyVelocity = {std::abs(speedX), std::abs(speedZ)};
}

void SoldierGroup::StopRally(int type) {
    // Type 0 ends whichever rally is running; another type must match the running one.
    if (mRallyType == 0 || (type != 0 && type != mRallyType)) return;
    mRallyType = 0;
    mRallyPoint = {0, 0};
    mRallyVelocity = {0, 0};
    if (mPhysicsState == kEnable) StartPhysics(true);
}

float SoldierGroup::CalculateRally(float value, float target, float step, bool& moved) {
    const float gap = std::abs(target - value);
    // A gap of at most MIN_DIST counts as arrived and leaves the value as it is. From 0 toward 10
    // with a step of 4 the results are 4, 8 and 10; the next call reports no movement.
    if (gap <= MIN_DIST) {
        moved = false;
        return value;
    }
    moved = true;
    if (gap <= step) return target;
    return value + (target > value ? step : -step);
}

void SoldierGroup::ProcessRally() {
    const float dt = Time::deltaTime();
    const bool target = mRallyType == static_cast<int>(EMoveType::Target);
    const bool running = RallyRuns(mRallyType);
    Vector3 groupPos = transform().position();
    bool zMoved = false, xMoved = false, anchorMoved = false;
    if (target) {
        // The rally point and velocity are two-part vectors whose y holds the world z.
        const float z = CalculateRally(groupPos.z, mRallyPoint.y, mRallyVelocity.y * dt, zMoved);
        if (zMoved) {
            groupPos.z = z;
            transform().SetPosition(groupPos);
        }
    }
    if (running && mIndicator) {
        const float x = CalculateRally(mIndicator->position().x, mRallyPoint.x, mRallyVelocity.x * dt, xMoved);
        // A z move alone also repositions the indicator, so it keeps level with the group.
        if (xMoved || zMoved) mIndicator->SetPosition(Vector3(x, groupPos.y, groupPos.z));
    }
    if (mAnchor && mIndicator) {
        // This runs without a rally too, so the anchor can still catch up with the indicator after
        // one ends.
        const float x = CalculateRally(mAnchor->position().x, mIndicator->position().x, ANCHOR_SPEED * dt, anchorMoved);
        if (anchorMoved || zMoved) {
            mAnchor->SetPosition(Vector3(x, groupPos.y, groupPos.z));
            StartPhysics(false);
        }
    }
    // Landing on the target still counts as a move, so the rally ends on a later frame in which
    // neither axis moved.
    if (running && !zMoved && !xMoved) StopRally(mRallyType);
}

}  // namespace CR
