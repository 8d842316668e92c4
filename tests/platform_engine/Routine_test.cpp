/*
 * Drives coroutines owned by a component through an engine fixture, frame by frame, and checks
 * where they resume. The routine bodies append words to a vector, so its contents and order are
 * the evidence. StartRoutine runs a body up to its first wait at once; the Step calls then carry
 * it further. The cases cover frame waits, the scaled and real clocks, end-of-frame order,
 * predicates, nested routines, and stopping by id or by destroying the owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"

using namespace platform::engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    std::vector<std::string> trace;
    Host* host = nullptr;
    void SetUp() override { host = SceneObject::Create("host")->AddComponent<Host>(); }
};

// The coroutine frame stores the reference, not the vector, so the vector must live as long as the
// routine can still resume.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("first");
    co_await NextFrame{};
    trace.push_back("second");
    co_await NextFrame{};
    trace.push_back("third");
}

Routine WaitScaled(std::vector<std::string>& trace, double seconds) {
    co_await WaitForSeconds{seconds};
    trace.push_back("scaled");
}

Routine WaitReal(std::vector<std::string>& trace, double seconds) {
    co_await WaitForSecondsRealtime{seconds};
    trace.push_back("real");
}

// The name is taken by value so that the coroutine frame holds its own copy; a reference to the
// caller's temporary string would dangle after the wait.
Routine EndOfFrame(std::vector<std::string>& trace, std::string name) {
    co_await WaitForEndOfFrame{};
    trace.push_back(name);
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child start");
    co_await NextFrame{};
    trace.push_back("child end");
}

Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent start");
    co_await Child(trace);
    trace.push_back("parent end");
}

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    host->StartRoutine(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    f.Step();
    EXPECT_EQ(trace.back(), "second");
    f.Step();
    EXPECT_EQ(trace.back(), "third");
    // Extra frames after the last statement must add nothing: a finished routine is not resumed.
    f.Step(3);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(RoutineTest, ScaledAndRealSecondsFollowTheirClocks) {
    // At scale 1, 4 frames give 0.4 s on both clocks and 6 give 0.6 s. At scale 0 the scaled clock
    // stands still while 20 frames make 2 s of real time. At scale 0.5, 6 frames are 0.3 s scaled
    // but 0.6 s real, and 11 frames are 0.55 s scaled. No case lands on 0.5 s exactly, where
    // rounding of the summed tenths would decide the outcome.
    struct Case {
        double timeScale;
        int frames;
        bool scaledDone;
        bool realDone;
    };
    // 0.1 s frames, waiting 0.5 s on both clocks.
    for (const Case c : {Case{1.0, 4, false, false}, Case{1.0, 6, true, true}, Case{0.0, 20, false, true},
                         Case{0.5, 6, false, true}, Case{0.5, 11, true, true}}) {
        kdvtest::EngineFixture fresh;
        double real = 0;
        fresh.engine->SetRealClock([&real] { return real; });
        std::vector<std::string> seen;
        auto* h = SceneObject::Create("h")->AddComponent<Host>();
        Time::SetTimeScale(static_cast<float>(c.timeScale));
        h->StartRoutine(WaitScaled(seen, 0.5));
        h->StartRoutine(WaitReal(seen, 0.5));
        for (int i = 0; i < c.frames; ++i) {
            // The fake real clock moves before the step, so the frame sees its new time and the
            // test never has to sleep.
            real += 0.1;
            fresh.engine->Step(0.1);
        }
        const bool scaled = std::find(seen.begin(), seen.end(), "scaled") != seen.end();
        const bool realSeen = std::find(seen.begin(), seen.end(), "real") != seen.end();
        EXPECT_EQ(scaled, c.scaledDone) << "scale " << c.timeScale << " frames " << c.frames;
        EXPECT_EQ(realSeen, c.realDone) << "scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    host->StartRoutine(Steps(trace));
    SceneObject::DestroyImmediate(host->sceneObject());
    f.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));

    // A deferred destroy stops them at the end of that frame.
    std::vector<std::string> other;
    auto* second = SceneObject::Create("second")->AddComponent<Host>();
    second->StartRoutine(Steps(other));
    SceneObject::Destroy(second->sceneObject());
    f.Step();
    // How far the routine gets in the frame of the destroy is left open. The checks need only that
    // the count stays put afterwards and that the third step is never reached.
    const size_t atDestroy = other.size();
    f.Step(3);
    EXPECT_EQ(other.size(), atDestroy);
    EXPECT_LT(other.size(), 3u);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    std::vector<std::string> other;
    const RoutineId id = host->StartRoutine(Steps(trace));
    host->StartRoutine(Steps(other));
    host->StopRoutine(id);
    f.Step(2);
    // The one entry was written inside StartRoutine, before the stop; the other routine needs both
    // frames to reach three.
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(other.size(), 3u);
}

TEST_F(RoutineTest, EndOfFrameWaitsRunInRegistrationOrderAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* t = nullptr;
        void LateUpdate() override { t->push_back("late"); }
    };
    host->sceneObject()->AddComponent<Late>()->t = &trace;
    f.Step();  // the late component starts
    // Drops whatever the starting frame recorded, so the final list describes a single frame.
    trace.clear();
    host->StartRoutine(EndOfFrame(trace, "a"));
    host->StartRoutine(EndOfFrame(trace, "b"));
    host->StartRoutine(EndOfFrame(trace, "c"));
    f.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "a", "b", "c"}));
}

TEST_F(RoutineTest, AwaitedChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    // The child needs one frame to end. The spare frames leave open whether the parent resumes in
    // that same frame or a later one; only the order is checked.
    f.Step(3);
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(trace[2], "child end");
    EXPECT_EQ(trace[3], "parent end");
}

TEST_F(RoutineTest, WaitUntilResumesWhenThePredicateHolds) {
    bool ready = false;
    // Captures of a coroutine lambda live in the closure object rather than in the coroutine
    // frame, so the vector and the flag come in as parameters.
    auto waiter = [](std::vector<std::string>& t, bool& flag) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        t.push_back("ready");
    };
    host->StartRoutine(waiter(trace, ready));
    f.Step(3);
    EXPECT_TRUE(trace.empty());
    ready = true;
    f.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"ready"}));
}
