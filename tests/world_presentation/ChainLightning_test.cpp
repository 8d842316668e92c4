/*
 * Checks the lightning line between two objects by reading the points that ChainLightning writes
 * to the LineRenderer beside it. Init passes the two ends, the detail, the displacement and the
 * redraw interval; stepping frames then makes it draw. Splitting goes on while the halved
 * displacement is not below the detail, so these two numbers fix the point count.
 */
#include "world/effects/ChainLightning.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Vector3;

// Member initialisers run in declaration order: the engine has to exist before the objects, and
// the line is on the object before the lightning that draws into it.
struct ChainLightningTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* go = SceneObject::Create("lightning");
    platform::engine::LineRenderer* line = go->AddComponent<platform::engine::LineRenderer>();
    ChainLightning* chain = go->AddComponent<ChainLightning>();
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");

    void SetUp() override {
        a->transform().SetPosition({0, 0, 0});
        b->transform().SetPosition({16, 0, 0});
        // A fixed seed makes the random offsets the same on each run.
        chain->SetRandomSeed(7);
    }
};

TEST_F(ChainLightningTest, DefaultsGiveSeventeenPointsFromStartToEnd) {
    chain->Init(a, b, 1, 15, 0.05f);
    fx.Step(5);
    // 15 is halved to 7.5, 3.75, 1.875 and then 0.9375, which is below 1. Four rounds of splitting
    // give 16 segments, hence 17 points.
    ASSERT_EQ(line->positionCount(), 17);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(line->GetPosition(16), Vector3(16, 0, 0));
    bool jagged = false;
    // Only inner points may leave the axis; both ends stay exactly on their objects.
    for (int i = 1; i < 16; ++i) jagged |= line->GetPosition(i).y != 0;
    EXPECT_TRUE(jagged);
}

TEST_F(ChainLightningTest, DisplacementBelowDetailDrawsAStraightTwoPointLine) {
    chain->Init(a, b, 2, 1, 0);
    fx.Step();
    // 1 is already below the detail of 2, so the first segment is never split.
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(16, 0, 0));
}

TEST_F(ChainLightningTest, RedrawsOnlyEveryNoiseSpeedAndNeverWhilePaused) {
    chain->Init(a, b, 1, 15, 0.5f);
    // The interval of 0.5 s is 30 frames: 10 are too few, 35 in total are enough for the first
    // draw.
    fx.Step(10);  // 1/6 s: not yet
    EXPECT_EQ(line->positionCount(), 0);
    fx.Step(25);
    EXPECT_EQ(line->positionCount(), 17);
    const auto drawn = line->positions();
    platform::engine::Time::SetTimeScale(0);
    // Moving the end makes a redraw visible: if one happened while paused, the last point would
    // change.
    b->transform().SetPosition({32, 0, 0});
    fx.Step(60);
    EXPECT_EQ(line->positions(), drawn);
}

TEST_F(ChainLightningTest, MissingEndsUseTheOriginAndZeroDetailStillEnds) {
    // Halving never takes the displacement below a detail of 0, so that limit alone could not stop
    // the splitting. The line must still come out with two points.
    chain->Init(nullptr, nullptr, 0, 15, 0);
    fx.Step();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
}

}  // namespace

#include "platform/script/ScriptEnv.h"
#include "world/effects/ChainLightning_lua.h"

namespace {

// The script changes the values after Init, before the first draw. A displacement of 0.5 is below
// the detail of 1, so there are two points, and the end now equals the start at the origin instead
// of x = 16.
TEST_F(ChainLightningTest, ScriptsInitTheLineAndSetItsEnds) {
    platform::script::ScriptEnv env;
    BindChainLightning(env);
    env.SetGlobal("chain", chain);
    env.SetGlobal("a", a);
    env.SetGlobal("b", b);
    env.DoString(R"(
        chain:Init(a, b, 1, 15, 0)
        chain.displacement = 0.5
        chain.endPostion = chain.startPosition
    )",
                 "lightning");
    fx.Step();
    EXPECT_EQ(chain->detail, 1);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 0));
}

}  // namespace
