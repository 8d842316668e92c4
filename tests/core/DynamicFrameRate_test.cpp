/*
 * Drives the frame-rate governor through engine steps of 0.1 s and reads the result from the
 * application's target frame rate. The fixture starts each test from a reset governor and a rate
 * of 45, which none of the three levels (30, 50, 60) uses, so an untouched rate can be told apart.
 * The Set calls name the wanted level, while a forced window and two flags hold the rate at 60;
 * once no hold is left, an engine step applies the wanted level again.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/timers/DynamicFrameRate.h"
#include "platform/engine/EngineState.h"

namespace {

class Governor : public ::testing::Test {
protected:
    void SetUp() override {
        DynamicFrameRate::ResetForTests();
        env.engine->application().targetFrameRate = 45;  // start-up's value
        gov = DynamicFrameRate::Instance();
        env.Step(1, 0.1);
    }
    void TearDown() override { DynamicFrameRate::ResetForTests(); }
    int Target() const { return env.engine->application().targetFrameRate; }
    kdvtest::EngineFixture env;
    DynamicFrameRate* gov = nullptr;
};

TEST_F(Governor, DoesNothingUntilSwitchedOn) {
    gov->SetHigh();
    gov->SetLow();
    gov->SetForceHigh(2);
    gov->SetForce_Scrolling(true);
    gov->SetForce_Guiding(true);
    env.Step(3, 0.1);
    EXPECT_EQ(Target(), 45);
    EXPECT_FALSE(gov->IsForceHigh());
    gov->SetActive(true);
    EXPECT_EQ(Target(), 60);
    gov->SetOriginalFrame(40);
    gov->SetActive(false);
    EXPECT_EQ(Target(), 40);  // off applies the original rate too, not start-up's
}

TEST_F(Governor, AForcedWindowIsNeverShortenedAndTheWantedLevelFollowsIt) {
    gov->SetActive(true);
    gov->SetForceHigh(2);
    // The open window still has 2 s to run, so a request for 0.5 s leaves its end where it was: 19
    // steps later it is open, and the twentieth closes it.
    gov->SetForceHigh(0.5f);
    gov->SetLow();
    EXPECT_EQ(Target(), 60);
    env.Step(19, 0.1);  // 1.9 s
    EXPECT_TRUE(gov->IsForceHigh());
    EXPECT_EQ(Target(), 60);
    env.Step(1, 0.1);  // the window ends in this frame: the low rate is applied in it
    EXPECT_FALSE(gov->IsForceHigh());
    EXPECT_EQ(Target(), 30);
    gov->SetForceHigh(1);
    gov->SetHigh();
    EXPECT_EQ(Target(), 60);
}

TEST_F(Governor, HoldsWithStoppedTimeAndAcrossFlags) {
    gov->SetActive(true);
    gov->SetLow();
    EXPECT_EQ(Target(), 30);
    platform::engine::Time::SetTimeScale(0);
    gov->SetForceHigh(0.5f);
    env.Step(50, 0.1);
    EXPECT_EQ(Target(), 60);  // scaled time stands still: the window never runs out
    platform::engine::Time::SetTimeScale(1);
    // Six steps make 0.6 s of running time, past the 0.5 s window, so the low level wanted before
    // it returns.
    env.Step(6, 0.1);
    EXPECT_EQ(Target(), 30);

    gov->SetForce_Guiding(true);
    gov->SetForce_Scrolling(true);
    gov->SetForce_Scrolling(false);
    env.Step(5, 0.1);
    EXPECT_EQ(Target(), 60);  // the guide still holds
    gov->SetForce_Guiding(false);
    EXPECT_EQ(Target(), 60);  // released flags apply nothing at once
    env.Step(1, 0.1);
    EXPECT_EQ(Target(), 30);

    // A rate changed elsewhere is overwritten at the next frame.
    env.engine->application().targetFrameRate = 99;
    env.Step(1, 0.1);
    EXPECT_EQ(Target(), 30);
}

TEST_F(Governor, SwitchingOffClearsEveryHoldAndKeepsTheWantedLevel) {
    gov->SetActive(true);
    gov->SetMiddle();
    gov->SetForce_Guiding(true);
    gov->SetForce_Scrolling(true);
    gov->SetForceHigh(5);
    gov->SetActive(false);
    EXPECT_FALSE(gov->isGuiding || gov->isScrolling || gov->isUsingUpdate);
    EXPECT_EQ(gov->forceHighDuration, 0.0f);
    gov->SetActive(true);
    EXPECT_FALSE(gov->IsForceHigh());
    env.Step(1, 0.1);
    // 50 is the middle level chosen before switching off: the holds are gone but the level is
    // remembered.
    EXPECT_EQ(Target(), 50);
}

TEST_F(Governor, DeviceHighFrameFollowsTheDisplay) {
    // The expected rates fit dividing the refresh rate by the whole part of refresh / 60, with 60
    // as the floor: 119 / 1 = 119, 144 / 2 = 72, 165 / 2 = 82 rounded down, 240 / 4 = 60.
    const std::vector<std::pair<int, int>> cases = {{0, 60},    {30, 60},  {60, 60},  {61, 61},  {90, 90},
                                                    {119, 119}, {120, 60}, {144, 72}, {165, 82}, {240, 60}};
    for (auto [refresh, expected] : cases) {
        env.engine->screen().refreshRate = refresh;
        EXPECT_EQ(gov->GetDeviceHighFrame(), expected) << refresh << " Hz";
    }
    EXPECT_EQ(Target(), 45);  // changes nothing
}

}  // namespace
