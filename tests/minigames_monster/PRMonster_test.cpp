/*
 * Steps one monster component in fixed 0.1 s frames and checks its local position and how often
 * its two callbacks fire. With a target and a speed set it walks, and passing the attack line
 * fires the move callback. Once the die flag is set it slides on to its target, then fires the die
 * callback and parks. The waiting flag has to be cleared before a parked monster can be used
 * again.
 */
#include "minigames/monster/PRMonster.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Vector3;

struct PRMonsterTest : ::testing::Test {
    // Declared first so that the engine exists before the initialisers below create objects in it.
    kdvtest::EngineFixture fx;
    SceneObject* field = SceneObject::Create("field");
    SceneObject* go = SceneObject::Create("monster");
    PR::PRMonster* monster = go->AddComponent<PR::PRMonster>();
    int lineReports = 0;
    int deathReports = 0;

    void SetUp() override {
        field->transform().SetPosition({50, 0, 50});  // everything is local to the shared parent
        go->transform().SetParent(&field->transform(), false);
        monster->SetMoveCallBack([this] { ++lineReports; });
        monster->SetDieCallBack([this] { ++deathReports; });
    }
    void Place(Vector3 p) { go->transform().SetLocalPosition(p); }
    Vector3 Local() const { return go->transform().localPosition(); }
    void Step(int frames = 1) { fx.Step(frames, 0.1); }
};

TEST_F(PRMonsterTest, WalksToItsTargetAndReportsTheAttackLineOnce) {
    Place({0, 0, 10});
    monster->SetTargetPosition(0, 0, 2);
    monster->SetMoveSpeed(2);  // 0.2 a frame
    monster->SetAttackPosZ(5.1f);
    // 24 frames cover 4.8 and leave the monster at 5.2, short of the line at 5.1. Frame 25 brings
    // it to 5.0 and fires the report.
    Step(24);
    EXPECT_NEAR(Local().z, 5.2f, 1e-4);
    EXPECT_EQ(lineReports, 0);
    Step();
    EXPECT_EQ(lineReports, 1);
    EXPECT_EQ(monster->_moveCallBack, nullptr);
    Step(30);
    EXPECT_NEAR(Local().z, 2, 1e-5);
    EXPECT_EQ(lineReports, 1);
    EXPECT_EQ(deathReports, 0);
    EXPECT_FALSE(monster->_waitReUse);
}

TEST_F(PRMonsterTest, StartingPlacesDecideTheFirstFrame) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 target;
        Vector3 after;
        int lineReports;
    };
    const Case cases[] = {
        {"target at the parent's origin never moves", {0, 0, 3}, {0, 0, 0}, {0, 0, 3}, 0},
        {"started below the line reports in its first moving frame", {0, 0, -1}, {0, 0, -5}, {0, 0, -1.5f}, 1},
        {"within 1e-4 of the target stands and never reports", {0, 0, -2}, {0, 0, -2.00005f}, {0, 0, -2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lineReports = 0;
        Place(c.start);
        monster->SetTargetPosition(c.target.x, c.target.y, c.target.z);
        monster->SetMoveSpeed(5);
        monster->SetAttackPosZ(0);
        // One monster serves all the cases and a report empties the slot, so the callback has to
        // be set again for each case.
        monster->SetMoveCallBack([this] { ++lineReports; });
        Step();
        EXPECT_NEAR(Local().z, c.after.z, 1e-5);
        Step(3);
        EXPECT_EQ(lineReports, c.lineReports);
    }
}

TEST_F(PRMonsterTest, DyingMonsterSlidesToItsTargetReportsOnceParksAndIsReused) {
    Place({0, 0, 10});
    monster->SetTargetPosition(0, 0, 0.5f);
    monster->SetMoveSpeed(10);  // 1 a frame
    monster->SetAttackPosZ(-100);
    Step(2);
    monster->SetIsDie(true);
    // Two living frames went from 10 to 8, and seven dying frames at the same speed go on to 1.
    // The next full step would overshoot 0.5, so it is cut short at the target.
    Step(7);
    EXPECT_NEAR(Local().z, 1, 1e-4);
    EXPECT_EQ(deathReports, 0);
    Step();
    EXPECT_NEAR(Local().z, 0.5f, 1e-5);
    EXPECT_EQ(deathReports, 0);  // arrived this frame; parks on the next
    Step();
    EXPECT_EQ(deathReports, 1);
    EXPECT_TRUE(monster->_waitReUse);
    EXPECT_EQ(monster->_dieCallBack, nullptr);
    EXPECT_EQ(lineReports, 0);  // the slide never reports the line
    Step(5);
    EXPECT_EQ(deathReports, 1);

    // Reuse: the scripts clear both flags, set new callbacks and a new target.
    monster->SetWaitReUse(false);
    monster->SetIsDie(false);
    monster->SetAttackPosZ(1);
    monster->SetMoveCallBack([this] { lineReports += 10; });
    monster->SetTargetPosition(0, 0, -3);
    // The speed is still 10, so one frame goes from 0.5 to -0.5, past the new line at 1.
    Step();
    EXPECT_NEAR(Local().z, -0.5f, 1e-5);
    EXPECT_EQ(lineReports, 10);
}

TEST_F(PRMonsterTest, DyingWithoutATargetParksAtOnceAndADieCallbackSetWhileReportingIsKept) {
    Place({0, 0, 4});
    int second = 0;
    monster->SetDieCallBack([&] {
        ++deathReports;
        monster->SetDieCallBack([&] { ++second; });  // ready for the next death
    });
    monster->SetIsDie(true);
    Step();
    EXPECT_EQ(deathReports, 1);
    // Emptying the slot after the call would wipe the callback set inside it, so any clearing has
    // to come before the call.
    EXPECT_NE(monster->_dieCallBack, nullptr);
    EXPECT_NEAR(Local().z, 4, 1e-6);
    // The die flag is still set, so clearing the waiting flag alone makes the next frame park and
    // report again.
    monster->SetWaitReUse(false);
    Step();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(PR::PRMonster::CodeSign());
}

}  // namespace
