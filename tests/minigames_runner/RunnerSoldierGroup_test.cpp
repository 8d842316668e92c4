/*
 * Checks how a crowd of soldiers is held together, moved and placed under another object. Control
 * runs down a chain: a rally steps the indicator, the anchor chases the indicator, and joints tied
 * to the anchor's body pull the soldiers along. Attaching, detaching and moving the anchor switch
 * the group's physics on; it goes off again after a delay, and a new root is applied only once it
 * is off. The tests therefore step frames and read the state numbers in between, and many results
 * depend on the exact frame.
 */
#include <cmath>
#include <vector>

#include "RunnerFixture.h"
#include "platform/engine/physics/PhysicsWorld.h"

using namespace runnertest;
using platform::engine::RigidbodyInterpolation;

namespace {

// Shared by mPhysicsState and mRootState. For the physics, kDelay means still simulating while the
// time to switch off runs down; for the root, it means waiting for the physics to be off, and
// kEnable means the root is applied.
constexpr int kNone = 0, kEnable = 1, kDelay = 2;
// The rally types that StartRally accepts; type 1 is refused.
constexpr int kTarget = 2, kRegroup = 3;

struct SoldierParts : RunnerFixture {};

TEST_F(SoldierParts, CreationFindsBodyJointCapsulesAndPutsTheRelayOnTheTriggerChild) {
    auto* s = MakeSoldier("s", {0, 0, 0});
    ASSERT_TRUE(s->mRB);
    ASSERT_TRUE(s->mJoint);
    ASSERT_TRUE(s->mCollisionCollider);
    ASSERT_TRUE(s->mTriggerCollider);
    // The soldier has two capsules, and they must not be mixed up: one for collisions, one as the
    // trigger on a child object. The relay has to sit on that child and refer to the trigger.
    EXPECT_NE(s->mCollisionCollider.Get(), s->mTriggerCollider.Get());
    EXPECT_EQ(s->sceneObject()->GetComponent<CR::CollisionHandler>(), nullptr);
    ASSERT_TRUE(s->mCollisionHandler);
    EXPECT_EQ(s->mCollisionHandler->sceneObject(), s->mTriggerCollider->sceneObject());
    EXPECT_EQ(s->mCollisionHandler->mCollider.Get(), s->mTriggerCollider.Get());
}

TEST_F(SoldierParts, CollidersGrowOverTheExpandDurationOrAtOnce) {
    auto* s = MakeSoldier("s", {0, 0, 0});
    // The arguments are the collision radius, the trigger radius and the expand duration; a
    // duration of 0 sets both radii at once.
    s->PrepareCollider(0.5f, 1, 0);
    EXPECT_FLOAT_EQ(s->mCollisionCollider->radius, 0.5f);
    EXPECT_FLOAT_EQ(s->mTriggerCollider->radius, 1);
    // Both negative values count as 0: the radius becomes 0, and the duration makes the change
    // immediate.
    s->PrepareCollider(-1, 2, -3);  // clamped to 0
    EXPECT_FLOAT_EQ(s->mCollisionCollider->radius, 0);
    EXPECT_FLOAT_EQ(s->mTriggerCollider->radius, 2);

    s->PrepareCollider(0.5f, 1, 2);
    // Growth starts from 0 whatever the radii were before. It is linear: 4 steps of 0.25 s are
    // half of the 2 s, so both radii are at half size.
    EXPECT_FLOAT_EQ(s->mCollisionCollider->radius, 0);
    EXPECT_FLOAT_EQ(s->mTriggerCollider->radius, 0);
    Step(4, 0.25);
    EXPECT_NEAR(s->mCollisionCollider->radius, 0.25f, 1e-5f);
    EXPECT_NEAR(s->mTriggerCollider->radius, 0.5f, 1e-5f);
    Step(4, 0.25);
    EXPECT_FLOAT_EQ(s->mCollisionCollider->radius, 0.5f);
    EXPECT_FLOAT_EQ(s->mTriggerCollider->radius, 1);
    // Both timing fields return to 0 at the end, so no growth is left running.
    EXPECT_EQ(s->mColliderExpandDuration, 0);
    EXPECT_EQ(s->mColliderExpandTime, 0);
}

TEST_F(SoldierParts, PhysicsSwitchesBodyModes) {
    auto* s = MakeSoldier("s", {0, 0, 0});
    s->SetPhysicsEnable(true);
    EXPECT_FALSE(s->mRB->isKinematic);
    EXPECT_EQ(s->mRB->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(s->mRB->collisionDetectionMode, platform::engine::CollisionDetectionMode::Continuous);
    s->SetPhysicsEnable(false);
    EXPECT_TRUE(s->mRB->isKinematic);
    EXPECT_EQ(s->mRB->interpolation, RigidbodyInterpolation::None);
    EXPECT_EQ(s->mRB->collisionDetectionMode, platform::engine::CollisionDetectionMode::ContinuousSpeculative);
}

struct Group : RunnerFixture {
    CR::SoldierGroup* group = nullptr;
    void SetUp() override { group = MakeGroup(); }
    // Frames until the group's physics is off again, bounded.
    int SettleFrames(int limit = 200) {
        int n = 0;
        // The limit keeps a group that never settles from hanging the test; it then returns 200,
        // which the tests that check the count reject.
        while (group->mPhysicsState != kNone && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Group, CreationMakesAKinematicAnchorBodyWithoutGravity) {
    ASSERT_TRUE(group->mAnchor);
    EXPECT_EQ(group->mAnchor->sceneObject()->name(), "Anchor");
    EXPECT_EQ(group->mIndicator->sceneObject()->name(), "Indicator");
    ASSERT_TRUE(group->mRB);
    EXPECT_EQ(group->Rigidbody(), group->mAnchor->sceneObject()->GetComponent<platform::engine::Rigidbody>());
    EXPECT_TRUE(group->mRB->isKinematic);
    EXPECT_FALSE(group->mRB->useGravity);
    EXPECT_TRUE(group->mPlayers.empty());
    EXPECT_FALSE(group->mCollisionHandler);  // the anchor has no collider

    auto* bare = SceneObject::Create("bare")->AddComponent<CR::SoldierGroup>();
    // Without child objects to use, the group's own transform serves as both anchor and indicator.
    EXPECT_EQ(bare->mAnchor.Get(), &bare->transform());
    EXPECT_EQ(bare->mIndicator.Get(), &bare->transform());
    group->SetAnchorConst(-12);
    group->SetPhysicsConst(-0.5f);
    // Both setters store the absolute value, so a negative speed or delay cannot get in.
    EXPECT_EQ(group->ANCHOR_SPEED, 12);
    EXPECT_EQ(group->PHYSICS_DELAY, 0.5f);
}

TEST_F(Group, AttachAndDetachTieJointsSwitchPhysicsAndSettleAfterTheDelay) {
    auto* a = MakeSoldier("a", {0, 0, 0});
    auto* b = MakeSoldier("b", {1, 0, 0});
    a->SetData(1, 1);
    b->SetData(2, 1);
    a->AttachGroup(group);
    b->AttachGroup(group);
    // Attaching to null is ignored: the soldier stays in its group and its joint stays tied.
    a->AttachGroup(nullptr);
    ASSERT_EQ(group->mSoldiers.size(), 2u);
    EXPECT_EQ(a->mJoint->connectedBody.Get(), group->mRB.Get());
    EXPECT_FALSE(a->mRB->isKinematic);
    EXPECT_EQ(group->mPhysicsState, kDelay);
    EXPECT_FLOAT_EQ(group->mPhysicsTime, 1);
    const int frames = SettleFrames();
    // A delay of 1 s is 10 frames of 0.1 s; one more is allowed for float rounding in the summed
    // time.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_TRUE(a->mRB->isKinematic);
    EXPECT_TRUE(b->mRB->isKinematic);
    EXPECT_EQ(group->mRB->interpolation, RigidbodyInterpolation::None);

    a->DetachGroup();
    EXPECT_EQ(group->mSoldiers.size(), 1u);
    EXPECT_EQ(group->mSoldiers[0].Get(), b);
    EXPECT_FALSE(a->mJoint->connectedBody);
    EXPECT_EQ(a->mGroup.Get(), group);  // kept after detaching
    // Detaching starts the physics again for those who remain, so that they can close the gap. The
    // soldier who left turns kinematic at once.
    EXPECT_EQ(group->mPhysicsState, kDelay);
    EXPECT_FALSE(b->mRB->isKinematic);
    EXPECT_TRUE(a->mRB->isKinematic);
    group->DetachSoldier(nullptr);
    EXPECT_EQ(group->mSoldiers.size(), 1u);
}

TEST_F(Group, TheJointsGatherTheCrowdAroundTheAnchorWithoutOverlaps) {
    std::vector<CR::Soldier*> crowd;
    for (int i = 0; i < 6; ++i) {
        // Columns at x -4, 0 and 4 and rows at z -3 and 3 put each soldier at least 3 units from
        // the anchor, so ending within 2 shows that the joints pulled them in.
        auto* s = MakeSoldier("s" + std::to_string(i), {float(i % 3) * 4 - 4, 0, float(i / 3) * 6 - 3}, 0.5f);
        s->SetData(i + 1, 1);
        crowd.push_back(s);
    }
    for (auto* s : crowd) s->AttachGroup(group);
    group->SetPhysicsConst(100);  // keep simulating while we watch
    Frames(60);
    for (size_t i = 0; i < crowd.size(); ++i) {
        const Vector3 p = crowd[i]->transform().position();
        EXPECT_LT(glm::length(Vector3(p.x, 0, p.z)), 2.0f) << i;
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            Vector3 d = crowd[j]->transform().position() - p;
            // Height is left out, so that soldiers at different heights cannot pass as being
            // apart.
            d.y = 0;
            EXPECT_GT(glm::length(d), 0.95f) << i << "," << j;
        }
    }
}

TEST_F(Group, TargetRallyMovesTheGroupAndTheIndicatorAndTheAnchorFollows) {
    group->StartRally(kTarget, 3, 10, -2, 20);
    EXPECT_EQ(group->mRallyType, kTarget);
    // The last two arguments are speeds along x and z, stored as absolute values; the direction
    // comes from the target point.
    EXPECT_EQ(group->mRallyVelocity, platform::engine::Vector2(2, 20));
    Frames(1);
    // One frame moves the group by 20 * 0.1 along z and the indicator by 2 * 0.1 along x. The
    // anchor is fast enough to keep up within the same frame.
    EXPECT_NEAR(group->transform().position().z, 2, 1e-5f);
    EXPECT_NEAR(group->mIndicator->position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(group->mAnchor->position().x, 0.2f, 1e-5f);
    EXPECT_EQ(group->mPhysicsState, kEnable);
    Frames(4);
    EXPECT_NEAR(group->transform().position().z, 10, 1e-5f);
    EXPECT_NEAR(group->mAnchor->position().z, 10, 1e-5f);
    // The indicator needs 15 frames for x; z arrived, the rally runs on until x arrives too.
    EXPECT_EQ(group->mRallyType, kTarget);
    // One frame more than x needs, which leaves a frame with nothing left to move in which the
    // rally can end.
    Frames(11);
    EXPECT_NEAR(group->mIndicator->position().x, 3, 1e-4f);
    EXPECT_NEAR(group->mAnchor->position().x, 3, 1e-4f);
    EXPECT_EQ(group->mRallyType, 0);
    // A rally stop while Enable settles the physics with delay.
    EXPECT_EQ(group->mPhysicsState, kDelay);
    EXPECT_LE(SettleFrames(), 11);
}

TEST_F(Group, RallyTypesRepeatsAndStops) {
    group->StartRally(1, 5, 5, 1, 1);  // March is not a rally
    EXPECT_EQ(group->mRallyType, 0);
    group->StartRally(kRegroup, 5, 0, 1, 1);
    group->StartRally(kRegroup, -4, 0, -3, 0);  // same type: point and speeds change
    EXPECT_EQ(group->mRallyType, kRegroup);
    EXPECT_EQ(group->mRallyPoint, platform::engine::Vector2(-4, 0));
    EXPECT_EQ(group->mRallyVelocity, platform::engine::Vector2(3, 0));
    // StopRally acts only if its type matches the running one; 0, used further down, stops
    // whichever type runs.
    group->StopRally(kTarget);  // another type: nothing
    EXPECT_EQ(group->mRallyType, kRegroup);
    Frames(1);
    EXPECT_NEAR(group->mIndicator->position().x, -0.3f, 1e-5f);
    EXPECT_NEAR(group->transform().position().z, 0, 1e-6f);  // Regroup leaves z alone
    group->StopRally(0);
    EXPECT_EQ(group->mRallyType, 0);
    EXPECT_EQ(group->mRallyPoint, platform::engine::Vector2(0, 0));
    group->ModifyRally(1, 1, 1, 1);  // nothing runs
    EXPECT_EQ(group->mRallyPoint, platform::engine::Vector2(0, 0));
    // Switching type stops the old rally first.
    group->StartRally(kRegroup, 2, 0, 1, 1);
    group->StartRally(kTarget, 1, 8, 1, 1);
    EXPECT_EQ(group->mRallyType, kTarget);
    EXPECT_EQ(group->mRallyPoint, platform::engine::Vector2(1, 8));
}

TEST_F(Group, ARallyAlreadyWithinReachStopsInItsFirstFrame) {
    group->mIndicator->SetPosition({0.05f, 0, 0});
    group->mAnchor->SetPosition({0.05f, 0, 0});
    // The gaps are 0.03 along x and 0.05 along z, both inside the 0.1 that CalculateRally treats
    // as arrived. Nothing moves, so the physics is never switched on.
    group->StartRally(kTarget, 0.08f, -0.05f, 5, 5);
    Frames(1);
    EXPECT_EQ(group->mRallyType, 0);
    EXPECT_EQ(group->mPhysicsState, kNone);
    EXPECT_FLOAT_EQ(group->mIndicator->position().x, 0.05f);
}

TEST_F(Group, CalculateRallyStepsAndReportsMoves) {
    struct Case {
        float value, target, step, expected;
        bool moved;
    };
    // A gap of up to 0.1 counts as arrived and leaves the value as it is, not snapped to the
    // target. A larger gap is closed by at most one step without overshooting: 0 towards -5 by 2
    // gives -2, while 3 towards 3.5 by 0.5 lands exactly.
    for (const Case c : {Case{0, 0.1f, 1, 0, false}, Case{0, -0.05f, 1, 0, false}, Case{0, 0.5f, 1, 0.5f, true},
                         Case{0, 5, 1, 1, true}, Case{0, -5, 2, -2, true}, Case{3, 3.5f, 0.5f, 3.5f, true}}) {
        // Starts as the opposite of the expected answer, so the check fails if the function leaves
        // it unwritten.
        bool moved = !c.moved;
        EXPECT_FLOAT_EQ(CR::SoldierGroup::CalculateRally(c.value, c.target, c.step, moved), c.expected) << c.target;
        EXPECT_EQ(moved, c.moved) << c.target;
    }
}

TEST_F(Group, EnableStaysAfterTheAnchorStopsUntilARallyStopOrPrepare) {
    group->mIndicator->SetPosition({2, 0, 0});
    Frames(1);  // the anchor heads for the indicator without any rally
    EXPECT_EQ(group->mPhysicsState, kEnable);
    Frames(5);
    EXPECT_NEAR(group->mAnchor->position().x, 2, 1e-5f);
    // Arriving does not start the countdown by itself. Prepare below switches the physics off
    // directly, without the delay.
    EXPECT_EQ(group->mPhysicsState, kEnable);
    group->Prepare();
    EXPECT_EQ(group->mPhysicsState, kNone);
}

TEST_F(Group, RootWaitsForThePhysicsToSwitchOffThenReparentsTheCrowd) {
    auto* s = MakeSoldier("s", {1, 0, 2});
    s->SetData(1, 1);
    auto* root = SceneObject::Create("ship");
    root->transform().SetPosition({0, 0, 50});
    // A null root is ignored and leaves no request pending.
    group->SetRoot(nullptr, 0, 0);
    EXPECT_EQ(group->mRootState, kNone);

    group->SetRoot(&root->transform(), 0.5f, -1);  // at rest: the physics starts with delay
    EXPECT_EQ(group->mRootState, kDelay);
    EXPECT_EQ(group->mPhysicsState, kDelay);
    s->AttachGroup(group);
    SettleFrames();
    // The physics is off, but the root is applied in the next frame. This gap lets the test record
    // the soldier's position after the simulation has stopped and before the move.
    EXPECT_EQ(group->transform().parent(), nullptr);
    const Vector3 soldierBefore = s->transform().position();
    Frames(1);
    EXPECT_EQ(group->mRootState, kEnable);
    EXPECT_EQ(group->transform().parent(), &root->transform());
    EXPECT_EQ(s->transform().parent(), &root->transform());
    // The root's z of 50 plus the offset of -1 gives 49; unlike the speeds, offsets keep their
    // sign.
    EXPECT_TRUE(platform::engine::math::Approximately(group->transform().position(), Vector3(0.5f, 0, 49)));
    const Vector3 soldierAfter = s->transform().position();
    EXPECT_NEAR(soldierAfter.x, soldierBefore.x + 0.5f, 1e-4f);
    // The soldier is shifted by the same amount as the group, so the formation is kept: its old z
    // plus 50 - 1.
    EXPECT_NEAR(soldierAfter.z, 50 + soldierBefore.z - 1, 1e-4f);
    root->transform().SetPosition({0, 0, 60});
    EXPECT_NEAR(group->transform().position().z, 59, 1e-4f);

    group->ClearRoot();
    EXPECT_EQ(group->mRootState, kNone);
    EXPECT_EQ(group->transform().parent(), nullptr);
    EXPECT_EQ(s->transform().parent(), nullptr);
    // Leaving the root keeps world positions: the group stays at 60 - 1 and does not jump back.
    EXPECT_NEAR(group->transform().position().z, 59, 1e-4f);
}

TEST_F(Group, RootWaitsWhileThePhysicsStaysEnabledAndAClearBeforeItAppliesOnlyForgets) {
    auto* root = SceneObject::Create("ship");
    group->mIndicator->SetPosition({1, 0, 0});
    Frames(1);
    ASSERT_EQ(group->mPhysicsState, kEnable);
    group->SetRoot(&root->transform(), 0, 0);
    EXPECT_EQ(group->mPhysicsState, kEnable);  // not restarted: it was running
    Frames(20);
    EXPECT_EQ(group->mRootState, kDelay);
    EXPECT_EQ(group->transform().parent(), nullptr);
    group->ClearRoot();
    EXPECT_EQ(group->mRootState, kNone);
    EXPECT_FALSE(group->mRoot);
    // Switches the physics off, which is what a pending root waits for. The frames after it show
    // that the cleared root is not applied late.
    group->Prepare();
    Frames(2);
    EXPECT_EQ(group->transform().parent(), nullptr);
}

TEST_F(Group, ReleaseEmptiesTheGroupAndStopsEverything) {
    auto* s = MakeSoldier("s", {0, 0, 0});
    s->AttachGroup(group);
    group->StartRally(kTarget, 0, 20, 1, 1);
    group->StartMove(0, 30, 1, nullptr);
    group->Release();
    EXPECT_TRUE(group->mSoldiers.empty());
    EXPECT_EQ(group->mRallyType, 0);
    EXPECT_EQ(group->mPhysicsState, kNone);
    EXPECT_FALSE(group->mMoving);
    // Emptying the group must also stop the simulation of its soldiers, since they are no longer
    // in its list to be switched off later.
    EXPECT_TRUE(s->mRB->isKinematic);

    s->Release();
    EXPECT_FALSE(s->mJoint->connectedBody);
    EXPECT_FALSE(s->mTriggerCollider->enabled());
    s->Prepare();
    // Release disables the trigger and Prepare enables it again; the body stays kinematic until
    // physics is asked for.
    EXPECT_TRUE(s->mTriggerCollider->enabled());
    EXPECT_TRUE(s->mRB->isKinematic);
}

}  // namespace
