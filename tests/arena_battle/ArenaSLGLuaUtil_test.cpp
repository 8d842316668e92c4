/*
 * Drives ArenaSLGLuaUtil mostly from Lua chunks, the way scripts use it, and checks the results in
 * C++ and back in Lua. Report, army and hero tables become C++ records held in static members,
 * which later queries and the battle read; bad input comes back as a Lua error. Calls such as
 * OnSceneComplete go on to a battle driver found through ArenaSLGDriverRegistry, played here by a
 * recording component. Since this state is static, the fixture clears it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGError.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGLuaUtil_lua.h"
#include "arena/battle/EActionType.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"

using ArenaSLG::ArenaSLGDriverRegistry;
using ArenaSLG::ArenaSLGLuaUtil;
using ArenaSLG::EActionType;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::script::LuaError;

namespace {

// A stand-in for the battle driver: records the calls the scripts' entry forwards.
class RecordingDriver : public platform::engine::Component, public ArenaSLG::IArenaSLGDriver {
public:
    // One entry per forwarded call, in call order, so a test can check the sequence as well as the
    // arguments.
    std::vector<std::string> calls;
    void StartPlay() override { calls.push_back("StartPlay"); }
    void ChangeFormations(int type, int side, float time) override {
        // The time is written as whole tenths, so 1.5 appears as 15 and the text doesn't depend on
        // how floats are printed.
        calls.push_back("ChangeFormations " + std::to_string(type) + " " + std::to_string(side) + " " +
                        std::to_string(static_cast<int>(time * 10)));
    }
    // Records the static state as it is at this moment, which lets a test tell what was cleared
    // before the driver finished and what only afterwards.
    void Finish() override {
        calls.push_back(std::string("Finish boss=") + (ArenaSLGLuaUtil::isFightBoss ? "1" : "0") +
                        " heroes=" + std::to_string(ArenaSLGLuaUtil::HeroSkillInfoDict.size()));
    }
    SceneObject* DriverObject() override { return sceneObject(); }
    // The rest of the interface answers null or false, or does nothing, and leaves no entry in
    // calls.
    ArenaSLG::ArenaSLGUnit* RanGetLiveUnit(int64_t) override { return nullptr; }
    ArenaSLG::ArenaSLGFormation* GetFormation(int64_t) const override { return nullptr; }
    void AddBullet(std::shared_ptr<ArenaSLG::ArenaSLGBulletBase>) override {}
    bool IsBattleSkip() const override { return false; }
    ArenaSLG::ArenaSLGCamera* SLGCamera() const override { return nullptr; }
    SceneObject* SkillCamera() const override { return nullptr; }
};

struct LuaUtilTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    platform::script::ScriptEnv env;

    // Both the static data and the registered driver are cleared first, so nothing from an earlier
    // test can answer. The global U is the short name used by the chunks below.
    LuaUtilTest() {
        ArenaSLGLuaUtil::ResetForTests();
        ArenaSLGDriverRegistry::Unregister();
        ArenaSLG::BindArenaSLGLuaUtil(env);
        env.DoString("U = ArenaSLG.ArenaSLGLuaUtil");
    }
    // A test may register callables that capture its own locals by reference. They must be gone
    // once the test body has ended, because calling them later would touch dead variables.
    ~LuaUtilTest() override {
        ArenaSLGDriverRegistry::Unregister();
        ArenaSLGLuaUtil::ResetForTests();
    }
    // Puts "return" in front of the text, so it takes an expression and not a statement. Globals
    // set by earlier chunks remain visible because the same environment is used.
    template <class T>
    T Eval(const std::string& expression) {
        return platform::script::Call<T>(env.LoadString("return " + expression));
    }
    // Runs the chunk and answers the Lua error message ("" when it ran).
    std::string ErrorOf(const std::string& chunk) {
        // Only LuaError becomes text; any other exception leaves the helper and fails the test.
        try {
            env.DoString(chunk);
        } catch (const LuaError& e) {
            return e.message();
        }
        return "";
    }
};

TEST_F(LuaUtilTest, ReportTableBecomesRecordsWithDefaultsForMissingKeys) {
    env.DoString(R"(
        U.OnReceiveReport({
            winSide = 1, reportType = 2,
            units = {
                {unitId = 9007199254740993, type = 0, side = 1, x = 3, y = 13, amount = 120,
                 soldierType = 3, heroId = 77, heroSkin = "gold", heroSkillTimeInit = 1500, transmit = 1},
                {unitId = 2, type = 1, side = 2, x = 0, y = 0, hp = 5000, amount = 9},
            },
            actions = {
                {unitId = 2, type = 1, time = 400, sourceX = 0, sourceY = 0, currentX = 1, currentY = 2,
                 targetUnitId = 7, targetHarm = 30, targetDeadAmount = 4, heroSkillDamagePct = 0.25},
            },
            unknownKey = "ignored",
        })
    )");
    const auto& report = ArenaSLGLuaUtil::ReportS2CData;
    ASSERT_TRUE(report);
    EXPECT_EQ(report->winSide, 1);
    EXPECT_EQ(report->reportType, 2);
    ASSERT_EQ(report->units.size(), 2u);
    const auto& archer = *report->units[0];
    // This id is 2^53 + 1, which a double can't hold. A detour through a floating-point number
    // would turn it into 9007199254740992.
    EXPECT_EQ(archer.unitId, 9007199254740993LL);  // 64-bit ids survive the table
    EXPECT_EQ(archer.x, 3);
    EXPECT_EQ(archer.y, 13);
    EXPECT_EQ(archer.heroId, 77);
    EXPECT_EQ(archer.heroSkin, "gold");
    EXPECT_EQ(archer.heroSkillTimeInit, 1500);
    EXPECT_EQ(archer.transmit, 1);
    EXPECT_EQ(archer.hp, 0);
    EXPECT_EQ(archer.monsterAttrId, 0);
    // The first unit has no hp and answers with its amount of 120. The second has both values and
    // answers with hp 5000, not with its amount of 9.
    EXPECT_EQ(archer.GetUnitHp(), 120);
    EXPECT_EQ(report->units[1]->GetUnitHp(), 5000);
    ASSERT_TRUE(report->actions);
    const auto& attack = *(*report->actions)[0];
    EXPECT_EQ(attack.type, static_cast<int>(EActionType::Attack));
    EXPECT_EQ(attack.time, 400);
    EXPECT_EQ(attack.currentY, 2);
    EXPECT_EQ(attack.targetUnitId, 7);
    EXPECT_DOUBLE_EQ(attack.heroSkillDamagePct, 0.25);
    // The argument selects the kind of loss: 1 gives targetHarm, 0 gives targetDeadAmount.
    EXPECT_EQ(attack.GetHurtValue(1), 30);
    EXPECT_EQ(attack.GetHurtValue(0), 4);
    // Unit 2 has type 1 on side 2 but no monsterAttrId, and that alone doesn't make a boss fight.
    EXPECT_FALSE(ArenaSLGLuaUtil::isFightBoss);

    // The unit questions answer from the installed report; the scripts read the same records.
    EXPECT_EQ(Eval<int>("U.GetHeroIdByUnit(9007199254740993)"), 77);
    EXPECT_EQ(Eval<int>("U.GetUnitSoldierType(9007199254740993)"), 3);
    EXPECT_EQ(Eval<int>("U.GetUnitType(2)"), 1);
    // An unknown id answers 0 for the type, which is also the type of the first unit above; the
    // hero and soldier queries answer -1 instead.
    EXPECT_EQ(Eval<int>("U.GetUnitType(404)"), 0);
    EXPECT_EQ(Eval<int>("U.GetHeroIdByUnit(404)"), -1);
    EXPECT_EQ(Eval<int>("U.GetUnitSoldierType(404)"), -1);
    EXPECT_EQ(Eval<int>("U.GetArenaSLGVersion()"), 1);
    // Lua counts the lists from 1, so units[2] is the record that C++ sees as units[1].
    EXPECT_EQ(Eval<int>("U.ReportS2CData.units[2].hp"), 5000);
    EXPECT_EQ(Eval<int>("U.ReportS2CData.actions[1]:GetHurtValue(0)"), 4);
    // Adding one value from each enum checks three tables in one go; a table that wasn't bound
    // would raise a Lua error instead of giving 19.
    EXPECT_EQ(Eval<int>("ArenaSLG.EUnitType.MonsterBoss + ArenaSLG.ESolider.Hero + ArenaSLG.ETeam.Enemy"), 19);
}

TEST_F(LuaUtilTest, BadReportTablesRaiseErrorsInTheCallingScript) {
    struct Case {
        const char* chunk;
        const char* message;
    };
    // The expected texts are fragments of the full message. Paths name the field and use Lua's
    // counting, so the first unit is units[1]. A fraction is refused, not rounded, and 4294967296,
    // which is 2^32, is refused as too large for a 32-bit field.
    const std::vector<Case> cases = {
        {"U.OnReceiveReport({winSide = 1})", "has no units"},
        {"U.OnReceiveReport({units = 5})", "OnReceiveReport.units: list expected, got number"},
        {"U.OnReceiveReport({units = {{unitId = 'abc'}}})",
         "OnReceiveReport.units[1].unitId: integer expected, got string"},
        {"U.OnReceiveReport({units = {{unitId = 1, x = 1.5}}})", "units[1].x: integer expected"},
        {"U.OnReceiveReport({units = {{unitId = 1, x = 4294967296}}})", "out of range"},
        {"U.OnReceiveReport({units = {7}})", "units[1]: table expected, got number"},
        {"U.OnReceiveReport({units = {}, actions = {{heroSkillDamagePct = {}}}})",
         "heroSkillDamagePct: number expected"},
        {"U.OnReceiveReport(nil)", "no battle report"},
        {"U.OnReceiveReport('report')", "table expected, got string"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(c.chunk);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.chunk << " -> " << message;
    }
    // None of the failed calls left a report behind, so a table is converted in full before
    // anything is installed.
    EXPECT_FALSE(ArenaSLGLuaUtil::ReportS2CData);
}

TEST_F(LuaUtilTest, DuplicateUnitIdReachesTheScriptAfterTheReportIsInstalled) {
    // pcall keeps the error inside the script, so DoString returns normally and the outcome can be
    // read from the globals ok and err.
    env.DoString(R"(
        ok, err = pcall(U.OnReceiveReport, {winSide = 2, units = {
            {unitId = 1, soldierType = 1}, {unitId = 2, soldierType = 2, heroId = 5},
            {unitId = 1, soldierType = 3}, {unitId = 4, soldierType = 4}}, actions = {}})
    )");
    EXPECT_FALSE(Eval<bool>("ok"));
    EXPECT_NE(Eval<std::string>("err").find("duplicate unit id 1"), std::string::npos);
    ASSERT_TRUE(ArenaSLGLuaUtil::ReportS2CData);
    EXPECT_EQ(ArenaSLGLuaUtil::ReportS2CData->units.size(), 4u);
    // The report keeps all four units, but the index stops at the first repeated id. It holds
    // units 1 and 2 only; unit 4 comes after the duplicate, so its soldier type is answered with
    // -1.
    EXPECT_EQ(ArenaSLGLuaUtil::mUnitBaseInfoDict.size(), 2u);
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitSoldierType(1), 1);  // the first unit of that id
    EXPECT_EQ(ArenaSLGLuaUtil::GetHeroIdByUnit(2), 5);
    EXPECT_EQ(ArenaSLGLuaUtil::GetUnitSoldierType(4), -1);
}

TEST_F(LuaUtilTest, StoredDataOutlivesScenesUntilReplacedAndLeavingClearsOnlyTheBattle) {
    // Fills four separate stores: army table, preview switch, report and hero skills. The skill
    // table is keyed by hero id, here 3, and not by unit id 10.
    env.DoString(R"(
        U.SetArmyData({datas = {{ID = 1, AttackCD = 1000, MoveCD = 800}, {ID = 2, AttackCD = 1200, MoveCD = 600}}})
        U.SetIsPreview(true)
        U.OnReceiveReport({winSide = 1, units = {{unitId = 10, soldierType = 2, heroId = 3}}, actions = {}})
        U.HeroSkillInfoDict = {[3] = {UnitId = 10, HeroId = 3, SkillReleaseTime = {1.5, 2.25}}}
    )");
    ASSERT_TRUE(ArenaSLGLuaUtil::ArmyTypeAttrData);
    ASSERT_NE(ArenaSLGLuaUtil::ArmyTypeAttrData->RowOf(2), nullptr);
    EXPECT_EQ(ArenaSLGLuaUtil::ArmyTypeAttrData->RowOf(2)->MoveCD, 600);
    EXPECT_EQ(ArenaSLGLuaUtil::ArmyTypeAttrData->RowOf(3), nullptr);
    // The second argument counts from 0, so 1 picks the second release time, 2.25. An index past
    // the end and an unknown hero both give -1, while a negative index raises an error.
    EXPECT_FLOAT_EQ(Eval<float>("U.GetHeroSkillInfos(3, 1)"), 2.25f);
    EXPECT_FLOAT_EQ(Eval<float>("U.GetHeroSkillInfos(3, 2)"), -1.0f);
    EXPECT_FLOAT_EQ(Eval<float>("U.GetHeroSkillInfos(8, 0)"), -1.0f);
    EXPECT_NE(ErrorOf("U.GetHeroSkillInfos(3, -1)").find("out of range"), std::string::npos);
    // Read directly as a Lua list, the same release times count from 1, so entry 1 is 1.5.
    EXPECT_TRUE(
        Eval<bool>("U.HeroSkillInfoDict[3].UnitId == 10 and U.HeroSkillInfoDict[3].SkillReleaseTime[1] == 1.5"));
    EXPECT_NE(ErrorOf("U.HeroSkillInfoDict = {[3] = {SkillReleaseTime = {'soon'}}}")
                  .find("SkillReleaseTime[1]: number expected"),
              std::string::npos);

    // Another scene loads: the stored data is still there.
    fx.engine->RegisterScene("Arena", [](platform::engine::Scene&) { SceneObject::Create("Ground"); });
    fx.engine->LoadScene("Arena");
    fx.Step();
    auto* driverObject = SceneObject::Create("ArenaSLGManager");
    auto* driver = driverObject->AddComponent<RecordingDriver>();
    // The reference turns empty when the component is destroyed, so the lookup registered below
    // then answers null instead of a dangling pointer.
    Ref<RecordingDriver> found(driver);
    bool reset = false;
    // The first callable finds the driver on demand; the second is run when the battle is left,
    // which the reset flag confirms.
    ArenaSLGDriverRegistry::Register([&]() -> ArenaSLG::IArenaSLGDriver* { return found.Get(); },
                                     [&] { reset = true; });

    env.DoString("U.OnSceneComplete() U.ChangeFormations(2, 1, 1.5)");
    EXPECT_TRUE(Eval<bool>("U.IsPreview and U.ArmyTypeAttrData.datas[1].AttackCD == 1000"));
    EXPECT_EQ(Eval<int>("U.ReportS2CData.units[1].unitId"), 10);

    // The boss settings are filled with values that differ from the defaults, so the checks after
    // leaving can tell a cleared setting from one that was kept.
    env.DoString("U.SetFightBossData('Boss.prefab', 6, 3, 3, {x = 1, y = 2, z = 3}, {7}) U.OnLevelScene()");
    ASSERT_EQ(driver->calls.size(), 3u);
    EXPECT_EQ(driver->calls[0], "StartPlay");
    EXPECT_EQ(driver->calls[1], "ChangeFormations 2 1 15");
    // The boss settings are cleared before the driver finishes; the hero records after.
    EXPECT_EQ(driver->calls[2], "Finish boss=0 heroes=1");
    EXPECT_TRUE(reset);
    EXPECT_TRUE(ArenaSLGLuaUtil::HeroSkillInfoDict.empty());
    EXPECT_EQ(ArenaSLGLuaUtil::bossPrefabPath, "");
    EXPECT_FALSE(ArenaSLGLuaUtil::skillIdList);
    // Leaving clears the boss path and the skill list but not these two, which keep what
    // SetFightBossData stored. The 4 is the 3 passed in plus one.
    EXPECT_FLOAT_EQ(ArenaSLGLuaUtil::prefabSize, 6);
    EXPECT_EQ(ArenaSLGLuaUtil::idleRandom, 4);
    // The object isn't gone as soon as OnLevelScene returns; it takes this step before the
    // reference reads as empty.
    fx.Step();
    EXPECT_FALSE(found);  // the driver's object is destroyed at the end of the frame

    // Report, army table, preview switch and unit index stay until the scripts replace them.
    EXPECT_TRUE(ArenaSLGLuaUtil::IsPreview);
    EXPECT_TRUE(ArenaSLGLuaUtil::ArmyTypeAttrData);
    EXPECT_EQ(ArenaSLGLuaUtil::GetHeroIdByUnit(10), 3);
    env.DoString("U.OnReceiveReport({units = {{unitId = 11}}}) U.SetIsPreview(false) U.ArmyTypeAttrData = nil");
    // A new report replaces the unit index instead of adding to it, so unit 10 of the previous
    // battle is no longer known.
    EXPECT_EQ(ArenaSLGLuaUtil::GetHeroIdByUnit(10), -1);
    EXPECT_FALSE(ArenaSLGLuaUtil::IsPreview);
    EXPECT_FALSE(ArenaSLGLuaUtil::ArmyTypeAttrData);
    EXPECT_FALSE(ArenaSLGLuaUtil::ReportS2CData->actions);  // a report without actions keeps none
}

TEST_F(LuaUtilTest, WithoutADriverTheBattleCallsFailAndTheQueriesAnswerNoBattle) {
    // These three calls need a driver. Without one they raise an error in the calling script
    // instead of doing nothing.
    for (const char* chunk : {"U.OnSceneComplete()", "U.ChangeFormations(1, 1, 0)", "U.OnLevelScene()"}) {
        EXPECT_NE(ErrorOf(chunk).find("no battle driver is loaded"), std::string::npos) << chunk;
    }
    // A driver registered but not loaded in any scene is no driver either.
    ArenaSLGDriverRegistry::Register([] { return static_cast<ArenaSLG::IArenaSLGDriver*>(nullptr); }, [] {});
    EXPECT_NE(ErrorOf("U.OnSceneComplete()").find("no battle driver"), std::string::npos);
}

TEST_F(LuaUtilTest, ScriptsReadAndWriteTheBossSettings) {
    // These are the values in force after ResetForTests, before any script has set a boss.
    EXPECT_EQ(Eval<std::string>("U.bossPrefabPath"), "Prefab/March/Boss_Zerg_Queen_LL.prefab");
    // The comparisons run inside Lua, so this also shows that the fields can be read there under
    // these names.
    EXPECT_TRUE(
        Eval<bool>("U.prefabScale == 2 and U.prefabSize == 4 and U.idleRandom == 2 and U.bossAttackTime == 2.5"));
    EXPECT_TRUE(
        Eval<bool>("U.unitAddTime == 2.5 and #U.skillIdList == 2 and U.skillIdList[2] == 5 and not U.isFightBoss"));
    // The size comes before the scale: 5 goes to prefabSize and 1.5 to prefabScale. The fourth
    // argument, 3, is stored as 4.
    env.DoString("U.SetFightBossData('Prefab/Boss.prefab', 5, 1.5, 3, {x = 0, y = 1, z = -2}, {9, 8, 7})");
    EXPECT_TRUE(ArenaSLGLuaUtil::isFightBoss);
    EXPECT_EQ(ArenaSLGLuaUtil::bossPrefabPath, "Prefab/Boss.prefab");
    EXPECT_FLOAT_EQ(ArenaSLGLuaUtil::prefabSize, 5);
    EXPECT_FLOAT_EQ(ArenaSLGLuaUtil::prefabScale, 1.5f);
    EXPECT_EQ(ArenaSLGLuaUtil::idleRandom, 4);
    EXPECT_FLOAT_EQ(ArenaSLGLuaUtil::prefabPosiOffset.z, -2);
    EXPECT_EQ(ArenaSLGLuaUtil::skillIdList, (std::vector<int>{9, 8, 7}));
    // Plain assignment in Lua writes through to the C++ statics. The offset is replaced as a whole
    // from a table with x, y and z.
    env.DoString("U.bossAttackTime = 3 U.unitAddTime = 1 U.prefabPosiOffset = {x = 4, y = 5, z = 6}");
    EXPECT_FLOAT_EQ(ArenaSLGLuaUtil::bossAttackTime, 3);
    EXPECT_FLOAT_EQ(ArenaSLGLuaUtil::unitAddTime, 1);
    EXPECT_TRUE(Eval<bool>("U.prefabPosiOffset.y == 5"));
    // The unit index is the host's own.
    EXPECT_TRUE(Eval<bool>("U.mUnitBaseInfoDict == nil"));
}

}  // namespace
