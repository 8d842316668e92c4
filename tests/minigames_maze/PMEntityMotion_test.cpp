/*
 * Steps a maze entity through moves and turns at 0.1 s a frame and checks where it ends up, which
 * finish state its callbacks hear and what lands in the behaviour pool. An added behaviour sits in
 * the entity's list, is ticked once a frame, reports a state when it ends and is then normally
 * pooled for reuse. Callbacks write into one list of strings, so both the order and the number of
 * reports can be compared. The pool and the pause flag are global state, which the fixture resets
 * around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "minigames/maze/PMBehaviorCache.h"
#include "minigames/maze/PMEntity.h"
#include "minigames/maze/PMMoveBehavior.h"
#include "minigames/maze/PMTurnBehavior.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Vector3;
using PM::BehaviorCache;
using PM::BehaviorFinishState;
using PM::BehaviorType;

constexpr double kDt = 0.1;
// The entity and the pool look behaviours up by plain integer, hence the casts.
constexpr int kMove = static_cast<int>(BehaviorType::Move);
constexpr int kTurn = static_cast<int>(BehaviorType::Turn);

// The default tolerance absorbs the rounding that builds up when a position or direction is
// reached by adding many float steps.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PMEntityTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("piece");
    PM::Entity* entity = go->AddComponent<PM::Entity>();
    std::vector<std::string> heard;

    void SetUp() override {
        // The pool outlives a single test. Without this, behaviours left by an earlier test would
        // be counted and handed out here.
        BehaviorCache::Instance().Clear();
        PM::Entity::Pause = false;
    }
    void TearDown() override {
        PM::Entity::Pause = false;
        BehaviorCache::Instance().Clear();
    }
    // Makes a callback that notes its name and the state as a number, so a successful move reads
    // "move:1". Cancel is 0, success 1 and clear 2. It captures the fixture, which therefore has
    // to outlive the behaviour holding it.
    PM::Entity::OnFinishCallback Record(std::string name) {
        return
            [this, name](BehaviorFinishState s) { heard.push_back(name + ":" + std::to_string(static_cast<int>(s))); };
    }
    void Step(int frames = 1) { fx.Step(frames, kDt); }
};

// --- moves ---

TEST_F(PMEntityTest, MoveWalksTheGroundAtItsSpeedKeepsTheHeightAndReportsSuccessOnce) {
    go->transform().SetPosition({0, 5, 0});
    entity->AddMoveBehavior(3, -2, 4, 5, Record("move"), false, false);  // ground distance 5, 0.5 per frame
    // Four frames of 0.5 cover 2 of the 5 units, two fifths of (3, 4), which gives x 1.2 and z
    // 1.6. The target height of -2 plays no part, so y stays at 5.
    Step(4);
    ExpectNear(go->transform().position(), {1.2f, 5, 1.6f});
    EXPECT_TRUE(heard.empty());
    Step(6);
    ExpectNear(go->transform().position(), {3, 5, 4});
    EXPECT_EQ(heard, std::vector<std::string>{"move:1"});
    // Further frames show that the ended move has left the list and does not report again.
    Step(5);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(entity->GetBehavior(kMove), nullptr);
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 1u);
}

TEST_F(PMEntityTest, MoveWithinOneStepArrivesInTheFirstTick) {
    entity->AddMoveBehavior(0.2f, 0, 0.1f, 10, Record("move"), false, false);
    // The step of 1 unit is longer than the distance of about 0.22. The move has to stop on the
    // target and not overshoot it.
    Step();
    ExpectNear(go->transform().position(), {0.2f, 0, 0.1f});
    EXPECT_EQ(heard, std::vector<std::string>{"move:1"});
}

// Pins the order inside AddMoveBehavior: the new move takes the old one's slot, the old one
// reports its cancellation, and only then does the new one receive its data. A callback that looks
// at the entity at that moment sees the new move with an empty destination.
TEST_F(PMEntityTest, NewMoveCancelsTheOldOneBeforeItIsSetUpAndTakesItsPlace) {
    entity->AddMoveBehavior(
        10, 0, 0, 1,
        [&](BehaviorFinishState s) {
            heard.push_back("first:" + std::to_string(static_cast<int>(s)));
            auto listed = std::static_pointer_cast<PM::MoveBehavior>(entity->GetBehavior(kMove));
            // A fatal assertion inside a lambda leaves only the lambda. The test body goes on, and
            // its own checks still run.
            ASSERT_NE(listed, nullptr);
            ExpectNear(listed->m_vDest, {0, 0, 0});  // the new move is listed, not yet set up
            EXPECT_EQ(entity->m_BehaviorList.size(), 2u);
        },
        false, false);
    // Held so that the object found in the pool at the end can be shown to be the cancelled move
    // itself.
    auto first = entity->GetBehavior(kMove);
    entity->AddTurnBehavior(1, 0, 0, 10, Record("turn"));
    entity->AddMoveBehavior(0, 0, 10, 1, Record("second"), false, false);
    EXPECT_EQ(heard, std::vector<std::string>{"first:0"});
    ASSERT_EQ(entity->m_BehaviorList.size(), 2u);
    EXPECT_EQ(entity->m_BehaviorList[0]->Type(), BehaviorType::Move);  // the old move's slot, before the turn
    ExpectNear(std::static_pointer_cast<PM::MoveBehavior>(entity->m_BehaviorList[0])->m_vDest, {0, 0, 10});
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 1u);
    // GetBehavior on the cache takes the object out, so the count has to be read before this line.
    EXPECT_EQ(BehaviorCache::Instance().GetBehavior(kMove), first);
}

// The two flags ask for a local destination and for the parent to be moved in place of the entity.
// The holder sits at x 100, so local (4, 2, 0) is world (104, 2, 0), and a destination wrongly
// read as world space would show up at once.
TEST_F(PMEntityTest, LocalMoveOfTheParentReachesTheLocalPointAndKeepsTheWorldHeight) {
    SceneObject* holder = SceneObject::Create("holder");
    holder->transform().SetPosition({100, 0, 0});
    SceneObject* mover = SceneObject::Create("mover");
    mover->transform().SetParent(&holder->transform(), false);
    mover->transform().SetLocalPosition({0, 2, 0});
    go->transform().SetParent(&mover->transform(), false);
    go->transform().SetLocalPosition({1, 0, 1});
    entity->AddMoveBehavior(Vector3(4, 9, 0), 100, Record("move"), true, true);
    // The speed of 100 gives a step of 10 units, enough to cover the 4 units in one frame.
    Step();
    ExpectNear(mover->transform().localPosition(), {4, 2, 0});
    ExpectNear(mover->transform().position(), {104, 2, 0});
    ExpectNear(go->transform().localPosition(), {1, 0, 1});
    EXPECT_EQ(heard, std::vector<std::string>{"move:1"});
}

// The transform to move is chosen when the behaviour is added, not looked up again in each tick.
// After the entity changes parents the move still belongs to the old one, so losing that one ends
// it with a cancel and the new parent stays put.
TEST_F(PMEntityTest, MoveWhoseMovedParentWasDestroyedIsCancelledOnTheNextTick) {
    SceneObject* oldParent = SceneObject::Create("old");
    SceneObject* newParent = SceneObject::Create("new");
    go->transform().SetParent(&oldParent->transform(), false);
    entity->AddMoveBehavior(50, 0, 0, 1, Record("move"), false, true);
    go->transform().SetParent(&newParent->transform(), false);
    SceneObject::DestroyImmediate(oldParent);
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"move:0"}) << "it never arrived";
    ExpectNear(newParent->transform().position(), {0, 0, 0});
}

TEST_F(PMEntityTest, AMotionWithNothingToMoveEndsAtOnceAsCancelled) {
    PM::MoveBehavior move;
    move.SetData({5, 0, 0}, 1, nullptr, false, false);  // no entity: nothing is moved
    // Tick returns true when the behaviour is over, whether it arrived or not. TargetLost is what
    // separates a cancelled end from a successful one.
    EXPECT_TRUE(move.Tick(0.1f));
    EXPECT_TRUE(move.TargetLost());
    PM::TurnBehavior turn;
    turn.SetData({1, 0, 0}, 90, nullptr);
    EXPECT_TRUE(turn.Tick(0.1f));
    EXPECT_TRUE(turn.TargetLost());
    // With its entity in place neither has lost anything.
    entity->AddTurnBehavior({1, 0, 0}, 90, Record("turn"));
    EXPECT_FALSE(entity->GetBehavior(kTurn)->TargetLost());
    // The quarter turn needs 1 s, or 10 frames, and twenty leave ample room.
    Step(20);
    EXPECT_EQ(heard, std::vector<std::string>{"turn:1"});
}

TEST_F(PMEntityTest, SetMoveSpeedChangesTheRunningMoveOnly) {
    // The speed is not remembered for later: the move added next runs at its own speed of 1.
    entity->SetMoveSpeed(3);  // nothing running: nothing happens
    entity->AddMoveBehavior(10, 0, 0, 1, Record("move"), false, false);
    Step(2);
    entity->SetMoveSpeed(10);
    Step();
    // Two frames at 1 unit per second give 0.2 and one frame at 10 adds 1.0. The remaining 8.8
    // units then take 9 frames.
    ExpectNear(go->transform().position(), {1.2f, 0, 0});
    Step(9);
    ExpectNear(go->transform().position(), {10, 0, 0});
    EXPECT_EQ(heard, std::vector<std::string>{"move:1"});
}

// --- turns ---

TEST_F(PMEntityTest, TurnSweepsAtItsAngularSpeedAndEndsOnTheDirection) {
    entity->AddTurnBehavior(5, 3, 0, 90, Record("turn"));  // 90 degrees at 90 per second
    Step(5);
    // Half of the quarter turn is 45 degrees, where x and z both equal the square root of one
    // half. The 3 passed as the direction's y has no influence.
    const float s = std::sqrt(0.5f);
    ExpectNear(go->transform().forward(), {s, 0, s});
    EXPECT_TRUE(heard.empty());
    // Ten frames are needed in total. The eleventh allows for rounding in the summed angle.
    Step(6);
    ExpectNear(go->transform().forward(), {1, 0, 0});
    EXPECT_EQ(heard, std::vector<std::string>{"turn:1"});
}

TEST_F(PMEntityTest, TurnKeepsTheForwardsVerticalPart) {
    // Pitched up by 30 degrees, the forward has a vertical part of 0.5 and a ground part of
    // sqrt(0.75), about 0.866. The turn swings the ground part round to -x and must leave the 0.5
    // as it is.
    go->transform().SetRotation(platform::engine::math::Euler({-30, 0, 0}));  // looking up by 30 degrees
    entity->AddTurnBehavior(Vector3(-1, 0, 0), 1000, Record("turn"));
    Step();
    ExpectNear(go->transform().forward(), {-std::sqrt(0.75f), 0.5f, 0});
    EXPECT_EQ(heard, std::vector<std::string>{"turn:1"});
}

// Covers the inputs that leave nothing to sweep. A direction without a ground part keeps the
// current forward, while a speed of zero or less snaps straight to the wanted direction. These
// count as success, so a script waiting for the callback is not left hanging.
TEST_F(PMEntityTest, TurnsThatEndInTheirFirstTick) {
    struct Case {
        const char* name;
        Vector3 dir;
        float speed;
        Vector3 forwardAfter;
    };
    const Case cases[] = {
        {"toward the current direction", {0, 0, 3}, 45, {0, 0, 1}},
        {"zero direction", {0, 0, 0}, 45, {0, 0, 1}},
        {"straight up only", {0, 4, 0}, 45, {0, 0, 1}},
        {"zero speed", {1, 0, 0}, 0, {1, 0, 0}},
        {"negative speed", {-1, 0, 0}, -30, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The identity rotation, with w first. It undoes the previous case so that every case
        // starts facing +z.
        go->transform().SetRotation({1, 0, 0, 0});
        heard.clear();
        entity->AddTurnBehavior(c.dir, c.speed, Record("turn"));
        Step();
        ExpectNear(go->transform().forward(), c.forwardAfter);
        EXPECT_EQ(heard, std::vector<std::string>{"turn:1"});
    }
}

// For exactly opposite directions the rotation axis is not defined by the two vectors, so the up
// axis has to be chosen. Halfway, after 90 degrees, the forward must lie along the x axis without
// tipping up or down. The side is left open, hence the absolute value.
TEST_F(PMEntityTest, OppositeDirectionTurnsAboutTheUpAxis) {
    entity->AddTurnBehavior(0, 0, -1, 180, Record("turn"));
    Step(5);
    const Vector3 half = go->transform().forward();
    EXPECT_NEAR(std::abs(half.x), 1, 1e-3);
    EXPECT_NEAR(half.y, 0, 1e-4);
    Step(6);
    ExpectNear(go->transform().forward(), {0, 0, -1});
}

// --- removing, clearing, pausing ---

TEST_F(PMEntityTest, RemoveCancelsAtOnceAndPoolsOnTheNextTick) {
    // Removal has two stages. The callback hears the cancel at once and the behaviour becomes
    // invalid, which hides it from GetBehavior. Its entry stays in the list until the next tick
    // takes it out and pools it.
    entity->RemoveBehavior(kTurn);  // not running: nothing
    entity->AddMoveBehavior(10, 0, 0, 1, Record("move"), false, false);
    entity->RemoveBehavior(kTurn);
    EXPECT_TRUE(heard.empty());
    entity->RemoveBehavior(kMove);
    EXPECT_EQ(heard, std::vector<std::string>{"move:0"});
    EXPECT_EQ(entity->GetBehavior(kMove), nullptr);
    EXPECT_EQ(entity->m_BehaviorList.size(), 1u);
    // The invalid entry is still in the list here, so this checks that it is skipped and not
    // reported a second time.
    entity->RemoveBehavior(kMove);  // already invalid: no second report
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 0u);
    Step();
    EXPECT_TRUE(entity->m_BehaviorList.empty());
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 1u);
    ExpectNear(go->transform().position(), {0, 0, 0});
}

TEST_F(PMEntityTest, ClearReportsClearToEveryRunningBehaviourAndPoolsThem) {
    entity->AddMoveBehavior(10, 0, 0, 1, Record("move"), false, false);
    entity->AddTurnBehavior(1, 0, 0, 10, Record("turn"));
    // Unlike a removal, clearing empties the list and fills the pool immediately, without waiting
    // for a tick. The reports come in list order.
    entity->ClearAllBehavior();
    EXPECT_EQ(heard, (std::vector<std::string>{"move:2", "turn:2"}));
    EXPECT_TRUE(entity->m_BehaviorList.empty());
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 1u);
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Turn), 1u);
    Step(3);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PMEntityTest, PauseStopsTheFrameTickButNotADirectTick) {
    entity->AddMoveBehavior(10, 0, 0, 1, Record("move"), false, false);
    PM::Entity::Pause = true;
    Step(5);
    ExpectNear(go->transform().position(), {0, 0, 0});
    // Only the per-frame update looks at the pause flag, so a direct call still moves the entity
    // by 1 unit per second times 0.1 s.
    entity->Tick();  // the last frame's time
    ExpectNear(go->transform().position(), {0.1f, 0, 0});
    PM::Entity::Pause = false;
    // Resuming goes on from 0.1 with a single step. The five paused frames are not caught up.
    Step();
    ExpectNear(go->transform().position(), {0.2f, 0, 0});
}

// --- callbacks that drive the entity ---

TEST_F(PMEntityTest, MoveChainedFromTheSuccessCallbackRunsFromTheNextTick) {
    // The success callback adds a move while the entity is in the middle of its tick. The new one
    // must be kept, but not ticked in the same pass, so the position is still (0.1, 0, 0) after
    // the first frame.
    entity->AddMoveBehavior(
        0.1f, 0, 0, 1,
        [&](BehaviorFinishState s) {
            heard.push_back("first:" + std::to_string(static_cast<int>(s)));
            entity->AddMoveBehavior(0.1f, 0, 0.3f, 1, Record("second"), false, false);
        },
        false, false);
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"first:1"});
    ASSERT_NE(entity->GetBehavior(kMove), nullptr);
    ExpectNear(go->transform().position(), {0.1f, 0, 0});
    // The second move needs three frames for 0.3 units. The fourth is room for rounding.
    Step(4);
    ExpectNear(go->transform().position(), {0.1f, 0, 0.3f});
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "second:1"}));
}

TEST_F(PMEntityTest, ClearFromACallbackDuringATickIsSafe) {
    // The callback empties the list while the tick is still working through it. The turn, at 1
    // degree per second, cannot finish by itself in this frame, so its report of 2 can only come
    // from the clear. The move has already reported success and must not hear a second state.
    entity->AddMoveBehavior(
        0.1f, 0, 0, 1,
        [&](BehaviorFinishState s) {
            heard.push_back("move:" + std::to_string(static_cast<int>(s)));
            entity->ClearAllBehavior();
        },
        false, false);
    entity->AddTurnBehavior(1, 0, 0, 1, Record("turn"));
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"move:1", "turn:2"}));
    EXPECT_TRUE(entity->m_BehaviorList.empty());
    // The finished move was already invalid when the list was cleared: dropped, not pooled.
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 0u);
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Turn), 1u);
}

TEST_F(PMEntityTest, DestroyedEntityDropsItsBehavioursWithoutReportsOrPooling) {
    entity->AddMoveBehavior(10, 0, 0, 1, Record("move"), false, false);
    // This pointer keeps the behaviour alive past its entity, so its link back can be seen to be
    // null and not left dangling.
    auto move = entity->GetBehavior(kMove);
    SceneObject::Destroy(go);
    // The reports and the pool are checked after two frames, once the destruction has been carried
    // out.
    Step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(BehaviorCache::Instance().Count(BehaviorType::Move), 0u);
    EXPECT_EQ(move->Entity(), nullptr);
}

// --- the pool ---

TEST_F(PMEntityTest, FinishedBehavioursAreReusedLastInFirstOut) {
    entity->AddMoveBehavior(0.01f, 0, 0, 1, Record("a"), false, false);
    auto first = entity->GetBehavior(kMove);
    Step();
    // Pooling resets the behaviour: no entity, no callback and valid again. A callback kept here
    // could be called for the next user of the object.
    EXPECT_EQ(first->Entity(), nullptr);
    EXPECT_TRUE(first->IsValid());
    EXPECT_EQ(first->OnFinish(), nullptr);
    entity->AddMoveBehavior(0.02f, 0, 0, 1, Record("b"), false, false);
    // The same object comes back out of the pool, now tied to the entity again and carrying the
    // new callback "b".
    EXPECT_EQ(entity->GetBehavior(kMove), first);
    EXPECT_EQ(first->Entity(), entity);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(PMEntityTest, PoolsAreCappedPerKindAndTakeOnlyKnownKinds) {
    auto& cache = BehaviorCache::Instance();
    struct Case {
        BehaviorType type;
        int returned;
        size_t kept;
    };
    // Returning one more than the limit shows the cap: 101 moves leave 100 and 31 turns leave 30.
    // The surplus one is dropped without an error.
    for (const Case c : {Case{BehaviorType::Move, 101, 100}, Case{BehaviorType::Turn, 31, 30}}) {
        for (int i = 0; i < c.returned; ++i) {
            // A new object is needed on each pass, because returning the same one again would not
            // raise the count.
            std::shared_ptr<PM::Behavior> beh;
            if (c.type == BehaviorType::Move) beh = std::make_shared<PM::MoveBehavior>();
            else beh = std::make_shared<PM::TurnBehavior>();
            cache.CacheBehavior(beh);
        }
        EXPECT_EQ(cache.Count(c.type), c.kept);
    }
    auto last = std::make_shared<PM::TurnBehavior>();
    // The turn pool is full after the loop and would turn the next object away, so it is emptied
    // first.
    cache.Clear();
    cache.CacheBehavior(last);
    cache.CacheBehavior(last);  // the same one twice is pooled once
    EXPECT_EQ(cache.Count(BehaviorType::Turn), 1u);
    EXPECT_EQ(cache.GetBehavior(kTurn), last);
    EXPECT_EQ(cache.GetBehavior(kTurn), nullptr);
    EXPECT_EQ(cache.GetBehavior(kMove), nullptr);
    // An empty pool yields null, but a kind outside 0 and 1 throws. The values cover below the
    // range, just past it and well past it.
    for (int bad : {-1, 2, 7}) EXPECT_THROW(cache.GetBehavior(bad), std::out_of_range) << bad;
}

}  // namespace
