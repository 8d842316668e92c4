/*
 * Flies an object along a quadratic curve and checks where it is after a known number of frames
 * and when the end callback runs. The point formula is tested alone first; the flights then start
 * with PlaySimpleBezier and move on as the engine steps. A flight can end by running out of time,
 * by being replaced or by its component being disabled, and the counters captured by the callbacks
 * tell these cases apart.
 */
#include "world/effects/SimpleBezier.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Vector3;
using platform::engine::math::Approximately;

struct SimpleBezierTest : ::testing::Test {
    // Members are initialised in this order: the engine must be up before the object is created,
    // and the object must exist before the component is added.
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("flyer");
    Game::SimpleBezier* bezier = go->AddComponent<Game::SimpleBezier>();
};

TEST_F(SimpleBezierTest, CurvePointsFollowTheQuadraticFormula) {
    const Vector3 p0(0, 0, 0), p1(10, 10, 0), p2(20, 0, 0);
    EXPECT_TRUE(Approximately(Game::SimpleBezier::CurvePoint(p0, p1, p2, 0), p0));
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 5 + 5 = 10 and y = 0.5 * 10 = 5. The
    // curve bends toward the middle point without touching it.
    EXPECT_TRUE(Approximately(Game::SimpleBezier::CurvePoint(p0, p1, p2, 0.5f), Vector3(10, 5, 0)));
    EXPECT_TRUE(Approximately(Game::SimpleBezier::CurvePoint(p0, p1, p2, 1), p2));
}

TEST_F(SimpleBezierTest, FliesOnUnscaledTimeAndCallsBackOnceAfterTheEnd) {
    fx.Step();
    platform::engine::Time::SetTimeScale(0);  // the flight ignores the game's time scale
    int calls = 0;
    bezier->PlaySimpleBezier(0, 0, 0, 10, 10, 0, 20, 0, 0, 1.0f, false, false, [&] { ++calls; });
    // 30 frames of 1/60 s are half of the one-second flight, so the object should be at the t =
    // 0.5 point (10, 5).
    fx.Step(30, 1.0 / 60.0);
    EXPECT_NEAR(go->transform().localPosition().x, 10, 0.05);
    EXPECT_NEAR(go->transform().localPosition().y, 5, 0.05);
    fx.Step(30, 1.0 / 60.0);
    EXPECT_NEAR(go->transform().localPosition().x, 20, 0.05);
    EXPECT_EQ(calls, 0);  // finishes the frame after the time is used up
    fx.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bezier->_isStart);
    EXPECT_EQ(bezier->_flyTime, 0);
}

TEST_F(SimpleBezierTest, AnglesAreSetInsteadOfThePosition) {
    fx.Step();
    bezier->PlaySimpleBezier(Vector3(0, 0, 0), Vector3(0, 45, 0), Vector3(0, 90, 0), 0.5f, true, true, nullptr);
    // 40 frames are about 0.67 s, past the 0.5 s flight, so the last angle must have been reached.
    fx.Step(40, 1.0 / 60.0);
    EXPECT_NEAR(go->transform().eulerAngles().y, 90, 1.5);
    EXPECT_TRUE(Approximately(go->transform().position(), Vector3(0, 0, 0)));
}

TEST_F(SimpleBezierTest, ZeroFlyTimeFinishesNextFrameWithoutMoving) {
    fx.Step();
    // (3, 3, 3) lies off the curve, so writing even one curve point would show.
    go->transform().SetLocalPosition({3, 3, 3});
    int calls = 0;
    bezier->PlaySimpleBezier(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2), 0, false, false, [&] { ++calls; });
    fx.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Approximately(go->transform().localPosition(), Vector3(3, 3, 3)));
}

TEST_F(SimpleBezierTest, ReplacedFlightDropsItsCallback) {
    fx.Step();
    int first = 0, second = 0;
    bezier->PlaySimpleBezier(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), 1, false, false, [&] { ++first; });
    fx.Step(5);
    // Replacing a flight drops the old callback without calling it, unlike disabling the
    // component, which does call it.
    bezier->PlaySimpleBezier(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), 0.1f, false, false,
                             [&] { ++second; });
    fx.Step(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SimpleBezierTest, FlightStartedFromTheCallbackRunsAndKeepsItsOwnCallback) {
    fx.Step();
    int chained = 0;
    // The callback starts a new flight while the old one is still finishing. Any state the finish
    // cleared after calling out would wipe the new flight and its callback.
    bezier->PlaySimpleBezier(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), 0.1f, false, false, [&] {
        bezier->PlaySimpleBezier(Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0), 0.1f, false, false,
                                 [&] { ++chained; });
    });
    fx.Step(10);
    EXPECT_TRUE(bezier->_isStart);  // the chained flight is under way
    fx.Step(20);
    EXPECT_NEAR(go->transform().localPosition().x, 4, 0.2);
    EXPECT_EQ(chained, 1);
    EXPECT_FALSE(bezier->_isStart);
}

TEST_F(SimpleBezierTest, DisablingMidFlightCallsBackAtOnceWhereTheObjectIs) {
    fx.Step();
    int calls = 0;
    bezier->PlaySimpleBezier(Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(10, 0, 0), 1, false, false, [&] { ++calls; });
    fx.Step(30);
    const Vector3 where = go->transform().localPosition();
    // The callback runs inside SetEnabled, before any further frame. Enabling again neither
    // resumes the flight nor repeats the call.
    bezier->SetEnabled(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Approximately(go->transform().localPosition(), where));
    bezier->SetEnabled(true);
    fx.Step(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
