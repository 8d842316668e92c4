/*
 * Drives the timer service frame by frame and checks in which frame each callback fires. The
 * fixture resets the service around each test and supplies a recorder that stores frame numbers. A
 * new timer is first pending and joins the live ones at a later step, after which it counts time,
 * fires, and repeats or ends. The tests also cover cancelling, pausing, resetting and throwing,
 * some of them from inside a callback while the service is in the middle of its step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TestSupport.h"
#include "core/timers/Timer.h"
#include "platform/engine/EngineState.h"

using platform::engine::LogType;
using platform::engine::Time;

namespace {

class TimerFrames : public ::testing::Test {
protected:
    // Some tests call this again between cases to drop leftover timers. The pointer must be
    // fetched anew each time, as the reset discards the old service.
    void SetUp() override {
        Timer::ResetForTests();
        timer = Timer::Instance();
        ASSERT_NE(timer, nullptr);
    }
    void TearDown() override { Timer::ResetForTests(); }

    // A callback that writes down the frame of each firing.
    TimerCallBack Recorder(std::vector<int64_t>& frames) {
        // Holds the vector by reference, so the vector must live as long as the timer can still
        // fire.
        return TimerCallBack::FromCallable(
            [&frames](const std::vector<EventArg>&) { frames.push_back(Time::frameCount()); });
    }
    void Frames(int n, double dt) { env.Step(n, dt); }

    kdvtest::EngineFixture env;
    Timer* timer = nullptr;
};

TEST_F(TimerFrames, TheRegistrationFrameIsNotCountedEvenForAZeroInterval) {
    std::vector<int64_t> fired;
    Frames(1, 0.1);  // the service runs from frame 1 on
    // Registered during frame 3, before the service's own step of that frame.
    const int tick = env.engine->AddTicker([&] {
        if (Time::frameCount() == 3) timer->Register(Recorder(fired), 0.0f);
    });
    // Runs frames 2 to 6. The timer is registered in frame 3 and fires in frame 4, so even a zero
    // interval waits for the next frame.
    Frames(5, 0.1);
    env.engine->RemoveTicker(tick);
    EXPECT_EQ(fired, (std::vector<int64_t>{4}));
    EXPECT_EQ(timer->LiveCount(), 0u);
}

TEST_F(TimerFrames, FiresAtMostOncePerFrameAndDropsTheOvershoot) {
    struct Case {
        float interval;
        double dt;
        int frames;
        std::vector<int64_t> expected;
    };
    // With 0.4 s frames the count reaches 1.2 in frame 3 and starts again from 0, giving frame 6.
    // Carrying over the extra 0.2 would fire in frame 5 instead.
    const std::vector<Case> cases = {
        {0.001f, 0.1, 4, {1, 2, 3, 4}},  // far below the frame time: once per frame
        {1.0f, 0.4, 7, {3, 6}},          // 1.2 s each time: 0.2 s overshoot dropped
        {0.5f, 0.25, 6, {2, 4, 6}},
    };
    for (const auto& c : cases) {
        SetUp();
        std::vector<int64_t> fired;
        // The frame counter keeps running across cases, so the recorded frames are made relative
        // to the start.
        const int64_t start = Time::frameCount();
        auto t = timer->Register(Recorder(fired), c.interval, -1);
        Frames(c.frames, c.dt);
        for (auto& f : fired) f -= start;
        EXPECT_EQ(fired, c.expected) << "interval " << c.interval << " dt " << c.dt;
        timer->UnRegister(t);
    }
}

TEST_F(TimerFrames, RepeatCountsFireTheirNumberOfTimes) {
    struct Case {
        int repeatCount;
        size_t expected;
    };
    // Counts 0 and 1 both fire once. -1 repeats without end, here once in each of the ten frames.
    for (const auto& c : std::vector<Case>{{0, 1}, {1, 1}, {3, 3}, {-1, 10}}) {
        SetUp();
        std::vector<int64_t> fired;
        auto t = timer->Register(Recorder(fired), 0.1f, c.repeatCount);
        Frames(10, 0.1);
        EXPECT_EQ(fired.size(), c.expected) << "repeatCount " << c.repeatCount;
        if (c.repeatCount >= 0) {
            EXPECT_TRUE(t->isDestroyed);
            EXPECT_EQ(timer->LiveCount(), 0u);
        }
        timer->UnRegister(t);
    }
}

TEST_F(TimerFrames, CancellingInsideACallback) {
    std::vector<int64_t> self, later;
    // Declared before the callback that captures them by reference, because Register returns the
    // handle only after the callback has been built.
    std::shared_ptr<TimerData> own, victim;
    own = timer->Register(TimerCallBack::FromCallable([&](const std::vector<EventArg>&) {
                              self.push_back(Time::frameCount());
                              timer->UnRegister(own);
                              timer->UnRegister(victim);
                          }),
                          0.1f, -1);
    // Registered second, so it comes after the cancelling timer in the same step, when it is
    // already due but has not fired.
    victim = timer->Register(Recorder(later), 0.1f, -1);
    Frames(3, 0.1);
    EXPECT_EQ(self.size(), 1u);  // a repeating timer cancelled in its own callback is not restarted
    EXPECT_TRUE(later.empty());  // a later timer of the same step does not fire
    EXPECT_EQ(timer->LiveCount(), 0u);
}

TEST_F(TimerFrames, ATimerRegisteredInACallbackJoinsAtTheNextStep) {
    std::vector<int64_t> inner;
    timer->Register(
        TimerCallBack::FromCallable([&](const std::vector<EventArg>&) { timer->Register(Recorder(inner), 0.0f); }),
        0.0f);
    Frames(1, 0.1);
    // The outer timer fired in frame 1, and the inner one waits outside the live timers until the
    // next step picks it up.
    EXPECT_EQ(timer->PendingCount(), 1u);
    Frames(1, 0.1);
    EXPECT_EQ(inner, (std::vector<int64_t>{2}));
}

TEST_F(TimerFrames, UnRegisterWithCallbackOnAPendingTimer) {
    std::vector<int64_t> fired;
    std::vector<EventArg> args{EventArg(5), EventArg("x")};
    std::vector<EventArg> seen;
    auto t = timer->Register(TimerCallBack::FromCallable([&](const std::vector<EventArg>& objs) {
                                 seen = objs;
                                 fired.push_back(Time::frameCount());
                             }),
                             1.0f, -1, false, args);
    // Passing true runs the callback at once with the stored arguments, before any frame has
    // passed, and then drops the timer.
    timer->UnRegister(t, true);
    EXPECT_EQ(fired.size(), 1u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].AsInteger(), 5);
    EXPECT_EQ(seen[1].AsText(), "x");
    EXPECT_EQ(timer->PendingCount(), 0u);
    // Three seconds, well past the 1 s interval, would show a timer that was still alive.
    Frames(30, 0.1);
    EXPECT_EQ(fired.size(), 1u);
    timer->UnRegister(t, true);  // already destroyed: nothing
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerFrames, PauseKeepsTheCountedTimeAndResetLeavesThePauseFlag) {
    std::vector<int64_t> fired;
    auto t = timer->Register(Recorder(fired), 1.0f);
    Frames(3, 0.25);  // 0.75 s counted
    timer->PauseTimer(t, true);
    Frames(10, 0.25);
    EXPECT_TRUE(fired.empty());
    EXPECT_FLOAT_EQ(t->currentTimer, 0.75f);
    // Clears the counted time only; the timer stays paused until it is told otherwise.
    timer->ResetTimer(t);
    EXPECT_FLOAT_EQ(t->currentTimer, 0.0f);
    EXPECT_TRUE(t->isPause);
    timer->PauseTimer(t, false);
    // Three frames give 0.75 s again. Had the old 0.75 been kept, the first frame would already
    // have fired.
    Frames(3, 0.25);
    EXPECT_TRUE(fired.empty());
    Frames(1, 0.25);
    EXPECT_EQ(fired.size(), 1u);

    // A finished timer: nothing, no log. A handle the service does not hold: the error line.
    env.log.Clear();
    timer->PauseTimer(t, true);
    timer->ResetTimer(t);
    EXPECT_EQ(env.log.entries().size(), 0u);
    // Never registered, so pausing and resetting it log one error each.
    auto stranger = std::make_shared<TimerData>();
    timer->PauseTimer(stranger, true);
    timer->ResetTimer(stranger);
    EXPECT_EQ(env.log.CountContaining("Dont exist timer:TimerData"), 2u);
    // Unregistering an unknown handle or pausing null logs nothing, so the error count stays at 2.
    timer->UnRegister(stranger, true);
    timer->PauseTimer(nullptr, true);
    EXPECT_EQ(env.log.Count(LogType::Error), 2u);
}

TEST_F(TimerFrames, AThrowingCallbackIsLoggedAndTheTimerKeepsRepeating) {
    int calls = 0;
    timer->Register(TimerCallBack::FromCallable([&](const std::vector<EventArg>&) {
                        ++calls;
                        throw std::runtime_error("tick failed");
                    }),
                    0.1f, -1);
    // Each of the three frames fires, throws and logs, so an exception neither ends the timer nor
    // leaves the step.
    Frames(3, 0.1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(env.log.CountContaining("std::runtime_error: tick failed"), 3u);
    EXPECT_EQ(env.log.Count(LogType::Error), 3u);
}

TEST_F(TimerFrames, ACallbackThatResetsItsTimerRestartsTheCount) {
    int calls = 0;
    std::shared_ptr<TimerData> t;
    t = timer->Register(TimerCallBack::FromCallable([&](const std::vector<EventArg>&) {
                            // A count of 2 would normally end here. Resetting in the second call
                            // allows one more firing, three in all.
                            if (++calls == 2) timer->ResetTimer(t);
                        }),
                        0.1f, 2);
    Frames(10, 0.1);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerFrames, ScaledTimersStandStillAtTimeScaleZero) {
    std::vector<int64_t> scaled, unscaled;
    // The last argument chooses the clock: false follows the time scale, true ignores it.
    timer->Register(Recorder(scaled), 0.5f, 0, false);
    timer->Register(Recorder(unscaled), 0.5f, 0, true);
    Time::SetTimeScale(0);
    Frames(10, 0.1);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(unscaled.size(), 1u);
    Time::SetTimeScale(1);
    // The scaled timer gained nothing while time stood still, so it needs its full 0.5 s now: five
    // frames of 0.1.
    Frames(5, 0.1);
    EXPECT_EQ(scaled.size(), 1u);
}

}  // namespace
