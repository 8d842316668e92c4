/*
 * Checks that the engine's frame, fixed-step and application callbacks reach CSEventManager in the
 * right order. The fixture registers a listener for each event that adds a letter to a shared
 * journal, with 1 or 0 after it where the event carries a flag. Each test steps the engine and
 * compares the journal, so one string shows order and count together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/CSBehaviour.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/EngineState.h"

namespace {

class FrameEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Listeners from an earlier call are dropped first. Without this, a second SetUp in the
        // same test would write each letter twice.
        CSEventManager::ResetForTest();
        CSBehaviour::ResetForTests();
        ASSERT_NE(CSBehaviour::Instance(), nullptr);
        for (auto [kind, tag] : std::vector<std::pair<CSEventType, std::string>>{{CSEventType::Update, "U"},
                                                                                 {CSEventType::LateUpdate, "L"},
                                                                                 {CSEventType::FixedUpdate, "F"},
                                                                                 {CSEventType::FixedUpdateTenth, "T"},
                                                                                 {CSEventType::OnApplicationQuit, "Q"}})
            CSEventManager::AddListener(kind,
                                        CSEventManager::Act<>::FromCallable([this, tag = tag] { journal += tag; }));
        for (auto [kind, tag] : std::vector<std::pair<CSEventType, std::string>>{
                 {CSEventType::OnApplicationPause, "P"}, {CSEventType::OnApplicationFocus, "G"}})
            CSEventManager::AddListener(kind, CSEventManager::Act<bool>::FromCallable(
                                                  [this, tag = tag](bool b) { journal += tag + (b ? "1" : "0"); }));
    }
    void TearDown() override {
        CSEventManager::ResetForTest();
        CSBehaviour::ResetForTests();
    }
    // Fixed steps after the component has started: F and T only.
    std::string FixedScript(float fixedStep, int frames) {
        // The frame time used below equals the fixed step, so each frame runs one fixed step.
        platform::engine::Time::SetFixedDeltaTime(fixedStep);
        env.Step(1, fixedStep);
        // The first step has already added to the gathered time. Zeroing it makes the count start
        // with the first recorded step.
        CSBehaviour::Instance()->tenthTime = 0;
        journal.clear();
        env.Step(frames, fixedStep);
        std::string fixedOnly;
        for (char c : journal)
            if (c == 'F' || c == 'T') fixedOnly += c;
        return fixedOnly;
    }
    kdvtest::EngineFixture env;
    std::string journal;
};

TEST_F(FrameEvents, TheTenthCadenceIsGatheredInSinglePrecision) {
    struct Case {
        float step;
        int frames;
        std::string expected;
    };
    // The gathered time goes back to zero after each T. At 0.03, keeping the extra 0.02 would
    // bring the second T after three steps, but it comes after four. A step of 0.25 gives one T,
    // not two.
    const std::vector<Case> cases = {
        {0.02f, 12, "FFFFFFTFFFFFFT"},  // five steps sum to just below 0.1: every sixth
        {0.03f, 8, "FFFFTFFFFT"},       // 0.12 gathered, the extra 0.02 dropped
        {0.1f, 3, "FTFTFT"},
        {0.25f, 2, "FTFT"},
    };
    for (const auto& c : cases) {
        // Registers everything afresh for each case, on top of the call made before the test body.
        SetUp();
        // Each FixedUpdateTenth follows the FixedUpdate of its own step.
        EXPECT_EQ(FixedScript(c.step, c.frames), c.expected) << "fixed step " << c.step;
    }
}

TEST_F(FrameEvents, FrameAndApplicationCallbacksBecomeBusEvents) {
    platform::engine::Time::SetFixedDeltaTime(1.0f);  // no fixed step in these frames
    // The first frame is run and then cleared from the journal. Three frames of 0.1 stay well
    // below the fixed step of 1.
    env.Step(1, 0.1);
    journal.clear();
    env.Step(2, 0.1);
    EXPECT_EQ(journal, "ULUL");
    journal.clear();
    env.engine->SendApplicationPause(true);
    env.engine->SendApplicationPause(false);
    env.engine->SendApplicationFocus(false);
    env.engine->Quit();
    EXPECT_EQ(journal, "P1P0G0Q");
    // Its own quit step keeps the registration.
    EXPECT_NE(CSBehaviour::Instance(), nullptr);
}

}  // namespace
