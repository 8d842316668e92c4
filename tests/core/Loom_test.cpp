/*
 * Checks in which frame and order Loom runs queued actions, with frames stepped by hand on one
 * thread. Immediate actions run first, then delayed ones whose game time has come. Each action
 * writes its name and frame into a journal, which the tests compare as a whole. SetUp uses up
 * frame 1, so the first step inside a test is frame 2.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Loom.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::LogType;
using platform::engine::Time;

namespace {

class LoomFrames : public ::testing::Test {
protected:
    void SetUp() override {
        Loom::ResetForTests();
        ASSERT_NE(Loom::Instance(), nullptr);
        env.Step(1, 0.1);  // the dispatcher steps from here on
    }
    void TearDown() override { Loom::ResetForTests(); }
    std::function<void()> Note(const std::string& what) {
        // The frame is read when the action runs, not when it is queued.
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
    kdvtest::EngineFixture env;
    std::vector<std::string> journal;
};

TEST_F(LoomFrames, AnActionQueuedByAnActionRunsInTheFollowingFrame) {
    Loom::QueueOnMainThread([this] {
        Note("outer")();
        // The running batch was fixed before this call, so the new action waits one frame.
        // Otherwise an action that queues itself again could hold the frame forever.
        Loom::QueueOnMainThread(Note("inner"));
    });
    env.Step(2, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer@2", "inner@3"}));
}

TEST_F(LoomFrames, DelayedActionsFollowGameTime) {
    Loom::QueueOnMainThread(Note("half"), 0.5f);
    Loom::QueueOnMainThread(Note("late"), -1.0f);  // negative: due at once, after the immediates
    Loom::QueueOnMainThread(Note("now"));
    env.Step(1, 0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"now@2", "late@2"}));
    Time::SetTimeScale(0);
    // Frames still count while the time scale is 0, but the clock for delayed actions does not
    // move.
    env.Step(10, 0.2);
    EXPECT_EQ(journal.size(), 2u);  // time stands still: not due
    Time::SetTimeScale(1);
    env.Step(1, 0.2);
    EXPECT_EQ(journal.size(), 2u);  // 0.4 s so far
    env.Step(1, 0.2);
    // Game time since queueing is 0.2 s at frame 2, stays there through frame 12, then reaches 0.4
    // at frame 13 and 0.6 at frame 14, the first past 0.5.
    EXPECT_EQ(journal.back(), "half@14");
    EXPECT_EQ(Loom::QueuedDelayedCount(), 0u);
}

TEST_F(LoomFrames, AThrowingActionEndsTheBatchAndTheRestRunsNextFrame) {
    Loom::QueueOnMainThread(Note("a"));
    Loom::QueueOnMainThread([] { throw std::runtime_error("action failed"); });
    Loom::QueueOnMainThread(Note("b"));
    Loom::QueueOnMainThread(Note("due"), -1.0f);
    env.Step(1, 0.1);
    // The exception also skips the delayed actions of this frame, although "due" was ready.
    EXPECT_EQ(journal, (std::vector<std::string>{"a@2"}));
    EXPECT_TRUE(env.log.Contains(LogType::Exception, "action failed"));  // the frame loop reports it
    // Queued meanwhile: runs after the ones that were left over.
    Loom::QueueOnMainThread(Note("c"));
    env.Step(1, 0.1);
    // The order is leftovers, then newer immediates, then delayed actions.
    EXPECT_EQ(journal, (std::vector<std::string>{"a@2", "b@3", "c@3", "due@3"}));
}

TEST_F(LoomFrames, AThrowingDelayedActionKeepsTheOtherDueOnes) {
    Loom::QueueOnMainThread([] { throw std::runtime_error("delayed failed"); }, 0.1f);
    Loom::QueueOnMainThread(Note("second"), 0.1f);
    env.Step(1, 0.1);
    // Both actions were due, but the first threw before "second" had its turn.
    EXPECT_TRUE(journal.empty());
    env.Step(1, 0.1);
    // The throwing action was taken off the queue before it ran; otherwise it would throw again
    // here and block "second" for good.
    EXPECT_EQ(journal, (std::vector<std::string>{"second@3"}));
}

}  // namespace

namespace {

TEST_F(LoomFrames, OnlyTheRegisteredDispatcherRunsTheQueues) {
    // A second component of the same type, created beside the one that Instance registered.
    auto* stray = platform::engine::SceneObject::Create("stray")->AddComponent<Loom>();
    env.Step(1, 0.1);
    Loom::QueueOnMainThread(Note("once"));
    env.Step(1, 0.1);
    platform::engine::SceneObject::DestroyImmediate(stray->sceneObject());
    Loom::QueueOnMainThread(Note("kept"));
    env.Step(1, 0.1);
    // Removing the stray must leave the registered dispatcher and its queue working, so "kept"
    // still runs in frame 4.
    EXPECT_EQ(journal, (std::vector<std::string>{"once@3", "kept@4"}));
}

}  // namespace
