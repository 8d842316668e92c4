/*
 * Runs the engine frame by frame and checks what components and objects see: hook order,
 * activation, deferred destruction, a throwing update, fixed steps, clocks, scene loads and
 * parenting. Recorder components append to a shared trace through a global pointer that the
 * fixture sets for each test, and Counter counts its updates. Adding a component or switching an
 * object takes effect in the call itself, while Start, the updates and Destroy need a frame, so
 * the tests step the engine before checking those. The last test covers the angle conversions
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"

using namespace platform::engine;

namespace {

// Recorders are created by the engine and have no link to the fixture, so they find the trace
// here. While it is null they record nothing.
std::vector<std::string>* g_trace = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Rec(const char* what) {
        if (g_trace) g_trace->push_back(tag + ":" + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom in update"); }
};

struct Counter : Component {
    int updates = 0;
    int fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

class EngineTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    // The trace is declared after the engine fixture and is therefore destroyed before it. Without
    // this reset, a hook run while the engine shuts down would write to a dead vector.
    void TearDown() override { g_trace = nullptr; }
};

TEST_F(EngineTest, LifeCycleOrderAcrossFrames) {
    auto* obj = SceneObject::Create("a");
    obj->AddComponent<Recorder>("a");
    // Both hooks have run before AddComponent returns; no frame was stepped.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    trace.clear();
    f.Step();  // added before the first frame: started in it
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(EngineTest, StartRunsInTheFrameAfterTheComponentWasAdded) {
    f.Step();
    struct Adder : Component {
        bool done = false;
        void Update() override {
            // Without the flag every frame would add another Recorder, and the counts of one below
            // would fail.
            if (done) return;
            done = true;
            sceneObject()->AddComponent<Recorder>("late");
        }
    };
    SceneObject::Create("a")->AddComponent<Adder>();
    f.Step();  // Adder starts and adds Recorder during Update
    f.Step();  // Adder's Update ran in frame 2; Recorder was added in frame 2
    auto count = [&](const std::string& s) { return std::count(trace.begin(), trace.end(), s); };
    EXPECT_EQ(count("late:Awake"), 1);
    EXPECT_EQ(count("late:Start"), 1);
    // Start precedes the first Update.
    auto start = std::find(trace.begin(), trace.end(), "late:Start");
    auto update = std::find(trace.begin(), trace.end(), "late:Update");
    EXPECT_LT(start, update);
}

TEST_F(EngineTest, AwakeOnlyOnFirstActivation) {
    auto* obj = SceneObject::Create("a");
    // The object is switched off before the component is added, which is what holds Awake back.
    obj->SetActive(false);
    obj->AddComponent<Recorder>("a");
    EXPECT_TRUE(trace.empty());
    obj->SetActive(true);
    obj->SetActive(false);
    obj->SetActive(true);
    // The second activation brings OnEnable again but no Awake.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(EngineTest, InactiveParentHidesChildren) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    auto* counter = child->AddComponent<Counter>();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set; only the combined state takes the parent into account.
    EXPECT_TRUE(child->activeSelf());
    f.Step(3);
    EXPECT_EQ(counter->updates, 0);
}

TEST_F(EngineTest, FramePassesFollowActivationBothWays) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    auto* counter = child->AddComponent<Counter>();
    f.Step();
    EXPECT_EQ(counter->updates, 1);
    parent->SetActive(false);
    f.Step(2);
    EXPECT_EQ(counter->updates, 1);
    parent->SetActive(true);
    f.Step(2);
    // 1 from before the pause plus 2 after it: frames missed while inactive are not made up.
    EXPECT_EQ(counter->updates, 3);
    // one added while its object is inactive starts and updates once the object is active
    auto* late = SceneObject::Create("late");
    late->SetActive(false);
    auto* added = late->AddComponent<Counter>();
    f.Step(2);
    EXPECT_EQ(added->updates, 0);
    late->SetActive(true);
    f.Step(2);
    // Both frames count, so Start and the first Update fall in the same frame after activation.
    EXPECT_EQ(added->updates, 2);
    // the hook it does not override leaves no gap in the ones it does
    const int fixedBefore = added->fixed;
    f.Step(6);
    EXPECT_EQ(added->updates, 8);
    EXPECT_GE(added->fixed - fixedBefore, 5);  // 0.1 s of 0.02 s steps, plus what was left over
    EXPECT_LE(added->fixed - fixedBefore, 6);
}

TEST_F(EngineTest, DestroyIsDeferredAndChildrenGoFirst) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    // A Ref turns to none when its object is destroyed. The raw pointers would dangle after the
    // step, so only these are checked there.
    Ref<SceneObject> pref(parent), cref(child);
    trace.clear();
    SceneObject::Destroy(parent);
    EXPECT_TRUE(pref);  // still there until the end of the frame
    f.Step();
    EXPECT_FALSE(pref);
    EXPECT_TRUE(cref == nullptr);
    // Only the last four entries are compared, since the frame can record its ordinary passes
    // before the objects go.
    const std::vector<std::string> tail(trace.end() - 4, trace.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
    // Destroying the parent took the child and the components along.
    EXPECT_EQ(f.engine->LiveObjectCount(), 0u);
}

TEST_F(EngineTest, DestroyedComponentRefIsNone) {
    auto* obj = SceneObject::Create("a");
    Ref<Counter> ref(obj->AddComponent<Counter>());
    SceneObject::Destroy(ref.Get());
    f.Step();
    EXPECT_TRUE(ref == nullptr);
    // Only the component went; its object lives on and can still be asked.
    EXPECT_EQ(obj->GetComponent<Counter>(), nullptr);
}

TEST_F(EngineTest, ExceptionInOneUpdateIsLoggedAndTheNextStillRuns) {
    auto* obj = SceneObject::Create("a");
    obj->AddComponent<Thrower>();
    // Added after the Thrower, so an exception that ended the update pass would leave this count
    // at 0.
    auto* counter = obj->AddComponent<Counter>();
    f.Step(2);
    EXPECT_EQ(counter->updates, 2);
    // One entry for each of the two frames: a component that throws stays in the pass.
    EXPECT_EQ(f.log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(f.log.Contains(LogType::Exception, "boom in update"));
}

// The length of a fixed step and of each frame in seconds, and the fixed updates expected over all
// the frames together.
struct FixedCase {
    double fixedDelta;
    std::vector<double> frames;
    int expected;
};

TEST_F(EngineTest, FixedStepsAccumulate) {
    // Time short of a full step carries over. In the third case 0.019 + 0.019 runs one step and
    // keeps 0.018, and the last 0.002 completes the second. One frame can also run several: 0.05
    // holds two steps of 0.02.
    const std::vector<FixedCase> cases = {
        {0.02, {0.01, 0.01, 0.01}, 1},
        {0.02, {0.05}, 2},
        {0.02, {0.019, 0.019, 0.002}, 2},
        {0.1, {0.05, 0.05, 0.05, 0.05}, 2},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case, so that no leftover time from the previous one shifts the
        // count.
        kdvtest::EngineFixture local;
        local.engine->time().fixedDeltaTime = c.fixedDelta;
        auto* counter = SceneObject::Create("a")->AddComponent<Counter>();
        // A frame of zero length lets the component start without adding time to the fixed steps.
        local.Step(1, 0);  // starts the component
        for (double dt : c.frames) local.engine->Step(dt);
        EXPECT_EQ(counter->fixed, c.expected) << "fixed " << c.fixedDelta;
    }
}

TEST_F(EngineTest, TimeScaleScalesGameTimeOnly) {
    // Ten frames of 0.1 s give 1.0 s of unscaled time and half of that in game time.
    f.engine->time().timeScale = 0.5;
    f.Step(10, 0.1);
    EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 10);
}

TEST_F(EngineTest, RealtimeReadsTheRealClockWhenAskedWithinAFrame) {
    double clock = 10.0;
    // This clock moves only when the test changes it, so the difference measured below comes from
    // the 0.75 alone.
    f.engine->SetRealClock([&clock] { return clock; });
    f.Step(1, 0.1);
    const double atFrame = Time::realtimeAsDouble();
    clock += 0.75;  // time passes inside the frame
    EXPECT_NEAR(Time::realtimeAsDouble() - atFrame, 0.75, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup() - static_cast<float>(atFrame), 0.75f, 1e-4f);
    // The static getters add the time passed since the frame began, while the stored field keeps
    // the value taken at its start.
    EXPECT_NEAR(f.engine->time().realtimeSinceStartup, atFrame, 1e-12) << "the frame's value stays the frame's";
}

TEST_F(EngineTest, SceneLoadKeepsOnlySurvivors) {
    f.engine->RegisterScene("Next", [](Scene&) { SceneObject::Create("fresh"); });
    auto* keep = SceneObject::Create("keep");
    // Only the parent is marked. The child is attached afterwards and still survives, because it
    // belongs to a kept object when the scene loads.
    SceneObject::DontDestroyOnLoad(keep);
    auto* child = SceneObject::Create("keepChild");
    child->transform().SetParent(&keep->transform());
    Ref<SceneObject> gone(SceneObject::Create("gone"));
    f.engine->LoadScene("Next");
    EXPECT_FALSE(gone);
    EXPECT_NE(SceneObject::Find("keep"), nullptr);
    EXPECT_NE(SceneObject::Find("keepChild"), nullptr);
    EXPECT_NE(SceneObject::Find("fresh"), nullptr);
    EXPECT_EQ(f.engine->activeScene()->name(), "Next");
    // An unknown scene gives null and a logged error with its name, not an exception.
    EXPECT_EQ(f.engine->LoadScene("Missing"), nullptr);
    EXPECT_TRUE(f.log.Contains(LogType::Error, "Missing"));
}

TEST_F(EngineTest, TransformParentingKeepsWorldPose) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 90, 0});
    b->transform().SetPosition({10, 0, 5});
    // With true the world position is kept and the local one is worked out from it.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(math::Approximately(b->transform().position(), Vector3(10, 0, 5)));
    // +z forward rotated 90 degrees about y points to +x (left-handed, y up).
    EXPECT_TRUE(math::Approximately(a->transform().forward(), Vector3(1, 0, 0)));
    // The parent looks along +x, so 5 units along world +z is 5 to its left, which is -x in its
    // own axes.
    EXPECT_TRUE(math::Approximately(b->transform().localPosition(), Vector3(-5, 0, 0)));
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    // With false the local values are kept and now count from the world origin, so the object
    // moves.
    b->transform().SetParent(nullptr, false);
    EXPECT_TRUE(math::Approximately(b->transform().position(), Vector3(-5, 0, 0)));
}

TEST(MathTest, EulerRoundTrip) {
    // Different angles can describe the same turn, so the test compares rotations and not the
    // three numbers.
    const std::vector<Vector3> angles = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 170, 350}};
    for (const auto& a : angles) {
        const Vector3 back = math::EulerAngles(math::Euler(a));
        // A quaternion and its negative are the same rotation, giving a dot product of 1 or -1.
        // Squaring it accepts both.
        EXPECT_TRUE(math::Approximately(
            glm::dot(math::Euler(back), math::Euler(a)) * glm::dot(math::Euler(back), math::Euler(a)), 1.0f))
            << a.x << "," << a.y << "," << a.z << " -> " << back.x << "," << back.y << "," << back.z;
    }
}

}  // namespace
