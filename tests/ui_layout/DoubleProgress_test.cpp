/*
 * Drives a two-layer bar through value changes and checks which layer jumps, how the other catches
 * up and when the callbacks fire. A fall moves the outer layer at once and leaves the inner one to
 * follow; a rise does the reverse. The change callback reports the follower's moves, and the
 * completion callback marks the end, whether the follower arrives, snaps or is cut short by
 * disabling. The fixture starts at 0.8 with both callbacks recording into its members, which the
 * tests read after stepping frames.
 */
#include "ui/layout/DoubleProgress.h"
#include "LayoutTestSupport.h"
#include "platform/uikit/Image.h"

using namespace layouttest;
using platform::uikit::Image;
using State = DoubleProgress::ProgressState;

namespace {

struct DoubleProgressTest : LayoutFixture {
    DoubleProgress* bar = nullptr;
    Image* outer = nullptr;
    Image* inner = nullptr;
    std::vector<float> changes;
    int completes = 0;

    DoubleProgressTest() {
        auto* root = MakeRect("bar", {200, 20})->sceneObject();
        inner = MakeRect("inner", {200, 20}, root)->sceneObject()->AddComponent<Image>();
        outer = MakeRect("outer", {200, 20}, root)->sceneObject()->AddComponent<Image>();
        bar = root->AddComponent<DoubleProgress>();
        bar->outerProgress = outer;
        bar->innerProgress = inner;
        bar->InitValue(0.8f, Delegate<float>::FromCallable([this](float v) { changes.push_back(v); }),
                       Delegate<>::FromCallable([this] { ++completes; }));
    }
    // The recorders go before the engine does: a bar still catching up completes when it goes.
    ~DoubleProgressTest() override {
        if (bar) SceneObject::DestroyImmediate(bar->sceneObject());
    }
    // Frames until the catch-up completes (at most `limit`).
    int FramesToComplete(int limit = 200) {
        // Finds a first completion only: once completes is above 0 it returns 1 after a single
        // step. The limit turns a bar that never finishes into a result of -1 instead of an
        // endless loop.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (completes > 0) return frame;
        }
        return -1;
    }
};

TEST_F(DoubleProgressTest, FallInFixedTimeClosesTheGapInThatTimeWithOneCompletion) {
    bar->changeType = DoubleProgressChangeType::Time;
    bar->changeTime = 0.5f;
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.3f);  // the front layer drops at once
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.8f);
    EXPECT_EQ(bar->mState, State::Sub);
    EXPECT_NEAR(bar->interpolationValue, 0.5f, 1e-6);

    const int frames = FramesToComplete();
    EXPECT_NEAR(frames, 30, 1);  // 0.5 s at 60 frames a second
    // The last move and the completion fall in the same frame, hence as many reports as frames.
    EXPECT_EQ(static_cast<int>(changes.size()), frames);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_LT(changes[i], changes[i - 1]);
    // Index 14 is the fifteenth report: 0.8 - 0.5 * 15 / 30 = 0.55.
    EXPECT_NEAR(changes[14], 0.8f - 0.5f * 15 / 30, 1e-4);  // half way after half the time
    EXPECT_FLOAT_EQ(changes.back(), 0.3f);
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.3f);
    EXPECT_EQ(bar->mState, State::None);

    // Half a second more must neither move the bar nor complete it again.
    Step(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(static_cast<int>(changes.size()), frames);
}

TEST_F(DoubleProgressTest, RiseAtSpeedLeadsWithTheInnerLayerAndWaitsForTheDelay) {
    // Called without callbacks, this keeps the ones the fixture gave; otherwise completes would
    // stay 0 and FramesToComplete would return -1.
    bar->InitValue(0.2f);
    bar->speed = 1;
    bar->delayChangeTime = 0.25f;
    bar->SetValue(0.7f);
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.2f);
    EXPECT_EQ(bar->mState, State::Add);

    // 14 frames are 0.233 s, one frame short of the 0.25 s delay.
    Step(14);  // still inside the delay
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.2f);

    const int frames = FramesToComplete();
    EXPECT_NEAR(frames, 1 + 30, 2);  // end of the delay, then 0.5 at 1 a second
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.7f);
    EXPECT_EQ(completes, 1);
}

TEST_F(DoubleProgressTest, NewValueDuringACatchUpKeepsGoingWithoutANewDelay) {
    bar->delayChangeTime = 0.5f;
    bar->SetValue(0.6f);
    // 35 frames are 0.583 s, five frames past the 0.5 s delay. The fall of 0.2 must still be
    // running here, or the next SetValue would begin a fresh change with its own delay.
    Step(35);  // past the delay, following
    const size_t before = changes.size();
    ASSERT_GT(before, 0u);
    bar->SetValue(0.1f);
    Step();
    // One frame must already report a move; a restarted delay would hold it back for 30 frames.
    EXPECT_EQ(changes.size(), before + 1);
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.1f);
}

TEST_F(DoubleProgressTest, SameValueWhileIdleChangesAndCallsNothing) {
    Step();
    ASSERT_EQ(bar->mState, State::None);
    bar->SetValue(0.8f);
    EXPECT_EQ(bar->mState, State::None);
    Step(10);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(completes, 0);
}

TEST_F(DoubleProgressTest, SameValueDuringACatchUpSnapsAndCompletesOnTheNextFrame) {
    bar->SetValue(0.4f);
    Step(3);
    const size_t moved = changes.size();
    bar->SetValue(0.4f);  // equal to the front layer
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.4f);
    // The layers are equal already, but the completion call is left to the next frame through the
    // Complete state.
    EXPECT_EQ(bar->mState, State::Complete);
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(changes.size(), moved);  // a completing frame moves nothing
    EXPECT_EQ(bar->mState, State::None);
}

TEST_F(DoubleProgressTest, DisablingMidChangeSnapsAndCompletesReEnablingLeavesItIdle) {
    bar->SetValue(0.3f);
    Step(5);
    ASSERT_EQ(completes, 0);
    // No frame runs between this call and the checks: disabling itself ends the change, so the
    // completion is not lost when updates stop.
    bar->SetEnabled(false);
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(bar->mState, State::Disable);

    bar->SetEnabled(true);
    EXPECT_EQ(bar->mState, State::None);
    const size_t seen = changes.size();
    Step(20);
    EXPECT_EQ(changes.size(), seen);
    EXPECT_EQ(completes, 1);
}

TEST_F(DoubleProgressTest, HiddenBarTakesValuesAtOnce) {
    bar->SetVisible(false);
    EXPECT_EQ(bar->mState, State::Disable);
    // In the Disable state nothing is left to catch up: both layers take the value and the
    // completion call comes from within SetValue.
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.5f);
    EXPECT_EQ(completes, 1);
    bar->SetVisible(true);
    EXPECT_EQ(bar->mState, State::None);
    bar->SetVisible(true);  // only leaves Disable
    EXPECT_EQ(bar->mState, State::None);
}

TEST_F(DoubleProgressTest, ManualModeAndMissingImagesDoNotMove) {
    bar->CloseAuto();
    bar->SetValue(0.3f);
    Step(60);
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.8f);
    EXPECT_TRUE(changes.empty());
    bar->OpenAuto();

    // With automatic mode back on, the missing inner layer is enough to keep 60 frames free of
    // changes and completions.
    bar->innerProgress = nullptr;
    bar->SetInnerValue(0.1f);  // skipped
    bar->SetOuterValue(0.9f);
    EXPECT_FLOAT_EQ(outer->fillAmount(), 0.9f);
    Step(60);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(completes, 0);
}

TEST_F(DoubleProgressTest, CompleteCallbackMayStartTheNextChange) {
    bar->SetValue(0.7f);
    // This replaces the fixture's recorder, so it has to count for itself. The comparison with 1
    // starts a single follow-up change, not one after each completion.
    bar->completeCallBack = Delegate<>::FromCallable([this] {
        if (++completes == 1) bar->SetValue(0.5f);
    });
    FramesToComplete();
    EXPECT_EQ(bar->mState, State::Sub);  // the change started from the callback is not lost
    // FramesToComplete cannot be used again, as completes is already above 0. The bound of 120
    // frames makes a lost change fail instead of hang.
    for (int i = 0; i < 120 && completes < 2; ++i) Step();
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.5f);
}

TEST_F(DoubleProgressTest, NoChangeTimeClosesTheGapInOneFrame) {
    bar->changeType = DoubleProgressChangeType::Time;
    // Zero is the edge case of the time mode: there is no time to spread the gap of 0.6 over, so
    // the first frame must close it.
    bar->changeTime = 0;
    bar->SetValue(0.2f);
    Step();
    EXPECT_FLOAT_EQ(inner->fillAmount(), 0.2f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
