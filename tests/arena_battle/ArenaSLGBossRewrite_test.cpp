#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGLuaUtil_lua.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"

using ArenaSLG::ArenaSLGLuaUtil;

namespace {

struct BossRewrite : ::testing::Test {
    platform::script::ScriptEnv env;
    BossRewrite() {
        ArenaSLGLuaUtil::ResetForTests();
        ArenaSLG::BindArenaSLGLuaUtil(env);
    }
    ~BossRewrite() override { ArenaSLGLuaUtil::ResetForTests(); }

    void Receive(const std::string& table) { env.DoString("ArenaSLG.ArenaSLGLuaUtil.OnReceiveReport(" + table + ")"); }
    // "unit:type@time(sx,sy)->(cx,cy)>target" per action of the installed report.
    static std::vector<std::string> Actions() {
        std::vector<std::string> out;
        for (const auto& a : *ArenaSLGLuaUtil::ReportS2CData->actions)
            out.push_back(std::to_string(a->unitId) + ":" + std::to_string(a->type) + "@" + std::to_string(a->time) +
                          "(" + std::to_string(a->sourceX) + "," + std::to_string(a->sourceY) + ")->(" +
                          std::to_string(a->currentX) + "," + std::to_string(a->currentY) + ")>" +
                          std::to_string(a->targetUnitId));
        return out;
    }
};

// Own units of every kind against a boss and an enemy soldier block. Action types: Move 0,
// Attack 1, ReadyMove 2.
constexpr const char* kBossFight = R"({
    winSide = 1, reportType = 1,
    units = {
        {unitId = 100, type = 1, side = 2, x = 2, y = 6, hp = 9000, monsterAttrId = 3, soldierType = 1},
        {unitId = 101, type = 12, side = 2, x = 0, y = 8, soldierType = 3},
        {unitId = 1, side = 1, x = 1, y = 3, soldierType = 1},
        {unitId = 2, side = 1, x = 0, y = 4, soldierType = 3},
        {unitId = 3, side = 1, x = 1, y = 11, soldierType = 2},
        {unitId = 4, side = 1, x = 3, y = 11, soldierType = 2},
        {unitId = 5, side = 1, x = 3, y = 9, soldierType = 2},
        {unitId = 6, side = 1, x = 2, y = 1, soldierType = 4},
        {unitId = 7, side = 1, x = 3, y = 1, soldierType = 0},
    },
    actions = {
        {unitId = 1, type = 0, time = 0, sourceX = 1, sourceY = 3, currentX = 1, currentY = 4},
        {unitId = 101, type = 1, time = 100, sourceX = 0, sourceY = 8, currentX = 0, currentY = 8, targetUnitId = 1},
        {unitId = 999, type = 0, time = 200},
        {unitId = 6, type = 0, time = 300, currentX = 2, currentY = 2},
        {unitId = 6, type = 1, time = 500, sourceX = 2, sourceY = 1, currentX = 2, currentY = 1, targetHarm = 70},
        {unitId = 1, type = 0, time = 1000, currentX = 1, currentY = 5},
        {unitId = 1, type = 1, time = 1000, sourceX = 1, sourceY = 5, currentX = 1, currentY = 5, targetHarm = 40},
        {unitId = 3, type = 1, time = 1200},
        {unitId = 4, type = 0, time = 1300},
        {unitId = 5, type = 1, time = 1400},
        {unitId = 2, type = 1, time = 2499},
        {unitId = 101, type = 0, time = 2500, sourceX = 0, sourceY = 8, currentX = 0, currentY = 7},
        {unitId = 6, type = 1, time = 2600},
        {unitId = 7, type = 0, time = 2700, currentX = 3, currentY = 2},
        {unitId = 2, type = 0, time = 3000},
    },
})";

TEST_F(BossRewrite, OwnUnitsWalkUpToTheBossAndTheBossAttacksAtItsTime) {
    Receive(kBossFight);
    EXPECT_TRUE(ArenaSLGLuaUtil::isFightBoss);
    const auto& report = *ArenaSLGLuaUtil::ReportS2CData;
    EXPECT_EQ(report.winSide, 1);
    EXPECT_EQ(report.reportType, 0);
    const std::vector<std::string> expected = {
        "100:2@0(2,5)->(2,7)>0",       // the boss walks in first
        "1:2@0(1,3)->(1,2)>100",       // a warrior's first action keeps its time, below U
        "101:1@100(0,8)->(0,8)>1",     // enemy actions stay as they were
        "6:1@2500(2,1)->(2,1)>100",    // ballista: moves gone, the rest not before U
        "1:1@2500(1,5)->(1,2)>100",    // later actions end on the approach cell, not before U
        "3:2@1200(1,11)->(2,10)>100",  // cavalry on (1, 11)
        "4:2@1300(3,11)->(2,10)>100",  // cavalry on another cell of row 11
        "5:2@1400(3,9)->(3,7)>100",    // cavalry on another row
        "2:2@2499(0,4)->(0,2)>100",    // 2499 ms comes before the boss's attack
        "100:1@2500(0,0)->(2,7)>0",
        "101:0@2500(0,8)->(0,7)>0",  // 2500 ms follows it
        "6:1@2600(0,0)->(0,0)>100",
        "7:0@2700(0,0)->(3,2)>100",  // other kinds: only the target changes
    };
    EXPECT_EQ(Actions(), expected);
    // Damage stays with the retargeted actions.
    EXPECT_EQ((*report.actions)[4]->targetHarm, 40);
    EXPECT_EQ((*report.actions)[3]->targetHarm, 70);

    // The installed report holds the same unit records; the boss now is soldier type 5.
    EXPECT_EQ(report.units.size(), 9u);
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitSoldierType(100), 5);
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitSoldierType(101), 3);
    EXPECT_EQ(ArenaSLGLuaUtil::mUnitBaseInfoDict.at(1).get(), report.units[2].get());
}

TEST_F(BossRewrite, AReportWithoutABossIsInstalledUnchanged) {
    env.DoString("ArenaSLG.ArenaSLGLuaUtil.SetFightBossData('Boss.prefab', 4, 2, 1, {x = 0, y = 0, z = 0}, {4})");
    ASSERT_TRUE(ArenaSLGLuaUtil::isFightBoss);
    // A monster without an attribute id and a soldier block with one are no boss.
    Receive(R"({winSide = 2, reportType = 1,
        units = {{unitId = 1, type = 11, side = 2, monsterAttrId = 0, soldierType = 1},
                 {unitId = 2, type = 0, side = 1, monsterAttrId = 5, soldierType = 1}},
        actions = {{unitId = 2, type = 0, time = 10, currentX = 1, currentY = 1}, {unitId = 9, type = 1, time = 20}}})");
    EXPECT_FALSE(ArenaSLGLuaUtil::isFightBoss);
    const auto& report = *ArenaSLGLuaUtil::ReportS2CData;
    EXPECT_EQ(report.reportType, 1);
    EXPECT_EQ(Actions(), (std::vector<std::string>{"2:0@10(0,0)->(1,1)>0", "9:1@20(0,0)->(0,0)>0"}));
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitSoldierType(1), 1);
}

TEST_F(BossRewrite, TheBossAttackWaitsForAnActionAtItsTimeAndDefaultsMove) {
    struct Case {
        float bossAttackTime;
        std::vector<int> times;  // of one own warrior's actions (attacks)
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // No action reaches 2.5 s: the boss never gets its attack.
        {2.5f, {100, 2000}, {"9:2@0(2,5)->(2,7)>0", "1:2@100(0,3)->(0,2)>9", "1:1@2500(0,0)->(0,2)>9"}},
        // A later attack time, truncated to whole milliseconds.
        {1.0005f,
         {100, 1000},
         {"9:2@0(2,5)->(2,7)>0", "1:2@100(0,3)->(0,2)>9", "9:1@1000(0,0)->(2,7)>0", "1:1@2500(0,0)->(0,2)>9"}},
    };
    for (const auto& c : cases) {
        ArenaSLGLuaUtil::bossAttackTime = c.bossAttackTime;
        std::string actions;
        for (int t : c.times) actions += "{unitId = 1, type = 1, time = " + std::to_string(t) + "},";
        Receive(
            "{units = {{unitId = 9, type = 11, side = 2, monsterAttrId = 1}, {unitId = 1, side = 1, y = 3, "
            "soldierType = 1}}, actions = {" +
            actions + "}}");
        EXPECT_EQ(Actions(), c.expected) << c.bossAttackTime;
    }
}

TEST_F(BossRewrite, ABossFightWithoutActionsFailsInTheScript) {
    try {
        Receive("{units = {{unitId = 9, type = 1, side = 2, monsterAttrId = 1}}}");
        FAIL() << "no error";
    } catch (const platform::script::LuaError& e) {
        EXPECT_NE(e.message().find("needs the report's actions"), std::string::npos) << e.message();
    }
    ASSERT_TRUE(ArenaSLGLuaUtil::ReportS2CData);
    EXPECT_FALSE(ArenaSLGLuaUtil::ReportS2CData->actions);
    EXPECT_FALSE(ArenaSLGLuaUtil::isFightBoss);
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitType(9), 1);
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitSoldierType(9), 0);  // not turned into the boss
}

}  // namespace
