// Formations with the real units of the packed sample: the damage ledger (kept soldiers, deaths,
// events), the hero lookup's scale, arrivals after teardown, a move without duration and a
// group attack on a fallen ballista.
#include <gtest/gtest.h>

#include <cmath>

#include "ArenaReplayHarness.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/skills/FormationSkillComp.h"
#include "arena/units/ArenaSLGUnit.h"

using namespace kdvtest::arena;
using ArenaSLG::ArenaSLGAction;
using ArenaSLG::ArenaSLGFormation;
using platform::engine::LogType;
using platform::engine::SceneObject;

namespace {

// A report of three units: 11 on side 1 against 21 and the single ballista 22 on side 2, with one
// move by unit 11. The optional function extra may change the table before it is returned, which
// is how a test adds an action.
constexpr const char* kTwoUnits = R"(
    function TwoUnits(extra)
        local r = { winSide = 1, reportType = 0,
          units = { { unitId = 11, type = 0, side = 1, x = 1, y = 11, amount = 12, soldierType = 1, heroId = 101 },
                    { unitId = 21, type = 0, side = 2, x = 1, y = 2, amount = 12, soldierType = 1 },
                    { unitId = 22, type = 0, side = 2, x = 2, y = 1, amount = 1, soldierType = 4 } },
          actions = { { unitId = 11, type = 0, time = 0, sourceX = 1, sourceY = 11, currentX = 1, currentY = 10 } } }
        if extra then extra(r) end
        return r
    end
)";

// Each test gets a new harness. The damage events are dispatched by hand, so the ledger can be
// checked without playing the attacks that would normally raise them.
struct Formations : ::testing::Test {
    ReplayHarness h;

    // The text in extra is pasted into the call as Lua source, so it must be an expression: nil or
    // a function. The scene is loaded but not reported complete; tests that need the battle to run
    // call SceneComplete themselves.
    void Load(const std::string& extra = "nil") {
        h.Lua(kTwoUnits);
        h.Lua("U.OnReceiveReport(TwoUnits(" + extra + "))");
        h.LoadScene();
        h.fx.Step(3, kFrame);  // the units arrive
    }
    ArenaSLGFormation& f(int64_t id) { return h.formation(id); }
    // The default attacker, 99, is no unit of the report, so the damage comes from nobody on the
    // field. Each call makes a new action, which matters because an action is billed once.
    static std::shared_ptr<ArenaSLGAction> Hit(int64_t target, int64_t harm, int64_t by = 99) {
        auto a = std::make_shared<ArenaSLGAction>();
        a->UnitId = by;
        a->ActionType = ArenaSLG::EActionType::Attack;
        a->TargetUnitId = target;
        a->TargetHarm = harm;
        return a;
    }
    // Shown damage and billed damage travel as different events and lower different hit points:
    // ClientHp here, ServerHp through Billed.
    static void Shown(int64_t unit, float damage) {
        CSEventManager::Dispatch(CSEventType::ArenaSLGClientHp, unit, -1, damage);
    }
    static void Billed(const std::shared_ptr<ArenaSLGAction>& a) {
        CSEventManager::Dispatch(CSEventType::ArenaSLGServerHp, a);
    }
};

}  // namespace

TEST_F(Formations, ShownHitPointsKeepSoldiersByTheirShareAndPickWithReplacement) {
    Load();
    ASSERT_EQ(f(21).LiveList().size(), 12u);
    struct Case {
        float damage;
        int64_t unit;
        size_t most, least;  // live soldiers after it
    };
    // The cases run in order on the same formation, so each starts from what the one before left.
    // In the fourth, three picks from twelve fell at least one soldier, if all hit the same one,
    // and at most three: 11 to 9 remain.
    const Case cases[] = {
        {0, 21, 12, 12},   // no damage: nothing
        {-2, 21, 12, 12},  // negative: nothing
        {5, 77, 12, 12},   // another unit's damage: nothing
        {3, 21, 11, 9},    // keep ceil(9 / 12 x 12) = 9; three picks, some may repeat
        {0.5f, 21, 9, 9},  // keep ceil(8.5) = 9: the next damage evens the count out
    };
    for (const auto& c : cases) {
        Shown(c.unit, c.damage);
        const size_t live = f(21).LiveList().size();
        EXPECT_LE(live, c.most) << c.damage;
        EXPECT_GE(live, c.least) << c.damage;
        for (ArenaSLG::ArenaSLGUnit* u : f(21).LiveList()) EXPECT_TRUE(u->IsLive());
    }
    // Two of the five cases count: 12 - 3 - 0.5 = 8.5.
    EXPECT_FLOAT_EQ(f(21).ClientHp(), 8.5f);
}

TEST_F(Formations, ShownHitPointsAtZeroFellEverySoldierAndThenTheHero) {
    Load();
    ASSERT_NE(f(11).HeroUnit(), nullptr);
    // Copied before the damage, because LiveList is empty afterwards and the fallen soldiers could
    // no longer be reached through it.
    std::vector<ArenaSLG::ArenaSLGUnit*> soldiers = f(11).LiveList();
    // With-replacement picks could leave some standing; nothing may stand at zero.
    Shown(11, 12);
    EXPECT_TRUE(f(11).LiveList().empty());
    for (auto* u : soldiers) EXPECT_FALSE(u->IsLive());
    EXPECT_EQ(f(11).HeroUnit(), nullptr);
}

TEST_F(Formations, AuthoritativeDamageIsBilledOnceAndKillsAtZero) {
    Load();
    auto a = Hit(21, 5);
    Billed(a);
    // The same action a second time changes nothing: IsBilling marks it as done, so the hit points
    // stay at 12 - 5 = 7 and the scripts hear one event.
    Billed(a);
    EXPECT_FLOAT_EQ(f(21).ServerHp(), 7);
    EXPECT_TRUE(a->IsBilling);
    ASSERT_EQ(h.log->Of(GlobalEventType::ArenaSLGFormationHP).size(), 1u);
    // A new action, so it is billed: 7 - 7 = 0, and the formation dies together with all its
    // soldiers.
    Billed(Hit(21, 7));
    EXPECT_FALSE(f(21).IsLive());
    EXPECT_TRUE(f(21).LiveList().empty());
    EXPECT_FALSE(f(21).FormationCompMgr().FormationSkillComp()->IsComplete()) << "the death shake plays";
    // Side 2 dies without the host's formation-death event; side 1 raises it.
    int64_t deadOwn = 0;
    // The listener writes to a local variable through a reference, so it has to be removed before
    // the test ends.
    auto onDeath = Delegate<int64_t>::FromCallable([&](int64_t id) { deadOwn = id; });
    CSEventManager::AddListener(CSEventType::ArenaSLGFormationDeath, onDeath);
    EXPECT_EQ(deadOwn, 0);
    Billed(Hit(11, 12));
    EXPECT_EQ(deadOwn, 11);
    CSEventManager::RemoveListener(CSEventType::ArenaSLGFormationDeath, onDeath);
    // Later damage still lowers the dead formation's hit points and tells the scripts.
    Billed(Hit(21, 1));
    EXPECT_FLOAT_EQ(f(21).ServerHp(), -1);
    // One event for each billed action: 5 and 7 on unit 21, 12 on unit 11 and the last 1 on unit
    // 21. The repeated action adds none.
    EXPECT_EQ(h.log->Of(GlobalEventType::ArenaSLGFormationHP).size(), 4u);
}

TEST_F(Formations, SkippedBattleKillsWithoutTheShake) {
    Load();
    h.SceneComplete();
    h.Lua("GlobalEventManager.Dispatch(GlobalEventType.ArenaSLGBattleSkip, nil, nil, nil, nil)");
    // The damage is still billed after the skip and 12 - 12 = 0 still kills; it is the shake alone
    // that is left out.
    Billed(Hit(21, 12));
    EXPECT_FALSE(f(21).IsLive());
    EXPECT_TRUE(f(21).FormationCompMgr().FormationSkillComp()->IsComplete()) << "no death shake after a skip";
}

TEST_F(Formations, BossFightLowersHitPointsButNobodyFalls) {
    Load();
    // Set after loading, so the report is played as written instead of being rewritten around a
    // boss, and the flag affects just the damage below.
    ArenaSLG::ArenaSLGLuaUtil::isFightBoss = true;
    Shown(21, 6);
    Billed(Hit(21, 12));
    // The shown 6 does not touch this value: 12 - 12 = 0, not -6. At zero a formation would
    // normally die, yet all twelve soldiers stay.
    EXPECT_FLOAT_EQ(f(21).ServerHp(), 0);
    EXPECT_EQ(f(21).LiveList().size(), 12u);
    // The single event comes from the billed damage; shown damage raises none.
    EXPECT_EQ(h.log->Of(GlobalEventType::ArenaSLGFormationHP).size(), 1u);
    EXPECT_TRUE(f(21).FormationCompMgr().FormationSkillComp()->IsComplete());
}

TEST_F(Formations, HeroScaleOfFewerThanThreeEntriesIsRefusedWithALine) {
    // Lua's require looks in package.loaded first, so this table takes the module's place. It has
    // to be there before the hero is looked up during loading, and it returns a scale of two
    // entries.
    h.Lua(R"(
        package.loaded["ScriptsLua/Logic/UI/Panel/Arena/SLG/ArenaSLGLuaUtils.lua.txt"] = { New = function(go)
            return { GetHeroModelPath = function(self, id, skin) return "Prefab/SLG/Hero_101.prefab", { 2, 2 } end }
        end }
    )");
    Load();
    ArenaSLG::ArenaSLGUnit* hero = f(11).HeroUnit();
    ASSERT_NE(hero, nullptr);
    // The hero keeps the scale its set-up gave it (the template's hero scale), not (2, 2, ?).
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1.5f);
    EXPECT_TRUE(h.fx.log.Contains(LogType::Error, "has 2 entries, not 3"));
}

TEST_F(Formations, UnitsArrivingAfterTheBattleWasLeftAreNotPlaced) {
    // The steps of Load are written out here because Load also runs the frames in which the units
    // arrive, and this test must leave before that.
    h.Lua(kTwoUnits);
    h.Lua("U.OnReceiveReport(TwoUnits(nil))");
    h.LoadScene();  // set-up: the soldiers and the hero are on their way
    h.Lua("U.OnLevelScene()");
    // Gives the pending loads time to finish: they must neither place a unit in the scene nor
    // raise an exception.
    h.fx.Step(5, kFrame);
    EXPECT_EQ(SceneObject::Find("Unit_11_0_0"), nullptr);
    EXPECT_EQ(SceneObject::Find("Unit_11_0_-1"), nullptr);
    EXPECT_EQ(h.fx.log.Count(LogType::Exception), 0u);
}

TEST_F(Formations, MoveWithoutDurationArrivesNextFrameWithoutNaN) {
    // Both moving formations use this row. It must be changed and handed over again before the
    // report is received, as durations are worked out from it.
    h.Lua("Army.datas[1].MoveCD = 0");
    h.Lua("U.SetArmyData(Army)");
    // Unit 21 "moves" onto its own cell: distance 0 in time 0.
    Load(
        "function(r) r.actions[#r.actions + 1] = { unitId = 21, type = 0, time = 0, sourceX = 1, sourceY = 2, "
        "currentX = 1, currentY = 2 } end");
    h.SceneComplete();
    h.StepTo(60);
    for (ArenaSLG::ArenaSLGUnit* u : f(21).LiveList()) {
        const auto q = u->transform().localPosition();
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.z)) << "no 0 / 0 speed";
    }
    // A move onto the same cell leaves unit 21 where it was, while unit 11 still covers its full
    // cell, from (1, 11) to (1, 10), although it has no time for it.
    EXPECT_NEAR(f(21).transform().localPosition().z, ArenaSLG::ArenaSLGUtil::GetCoordPos(1, 2).z, 1e-4);
    const auto p = f(11).transform().localPosition();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    EXPECT_NEAR(p.z, ArenaSLG::ArenaSLGUtil::GetCoordPos(1, 10).z, 1e-4);
    for (ArenaSLG::ArenaSLGUnit* u : f(11).LiveList()) EXPECT_FALSE(std::isnan(u->transform().localPosition().z));
}

TEST_F(Formations, GroupAttackOnAFallenBallistaAssignsNobody) {
    // The added attack starts at 100 ms, which leaves room to fell its target before the battle
    // begins.
    Load(
        "function(r) r.actions[#r.actions + 1] = { unitId = 21, type = 1, time = 100, currentX = 1, currentY = 2, "
        "targetUnitId = 22, targetDeadAmount = 1 } end");
    // The ballista has an amount of 1, so one point of damage brings it to 0 and empties its
    // formation.
    Billed(Hit(22, 1));
    ASSERT_TRUE(f(22).LiveList().empty());
    h.SceneComplete();
    h.StepTo(40);
    // The formation enters the attack state even without a target; what must not happen is that a
    // soldier is paired with one that is gone.
    EXPECT_EQ(f(21).State(), ArenaSLG::EUnitState::Attack);
    for (ArenaSLG::ArenaSLGUnit* u : f(21).LiveList()) EXPECT_EQ(u->TargetUnit(), nullptr);
    EXPECT_EQ(f(21).TargetUnitId(), -1) << "an attack on a formation without soldiers waits";
    EXPECT_EQ(h.fx.log.Count(LogType::Exception), 0u);
}

// TemplateFault needs no scene: it compares a template with a unit and returns the fault as text,
// or an empty string if the template can be used.
TEST(FormationTemplate, UnusableTemplatesAreNamed) {
    auto unit = [](int soldierType, int heroId, int type = 0) {
        ArenaSLG::SlgBattleReportUnitData u;
        u.soldierType = soldierType;
        u.heroId = heroId;
        u.type = type;
        return u;
    };
    // All points are the same, since the check counts them and does not look at where they lie.
    auto points = [](size_t n) { return std::vector<platform::engine::Vector3>(n, {0, 0, 0}); };
    struct Case {
        const char* what;
        int soliderNum, columns;
        size_t meleePt, meleePtNoHero;
        ArenaSLG::SlgBattleReportUnitData unit;
        const char* fault;  // "" = usable
    };
    // A unit with a hero is checked against MeleePt, one without against MeleePt_NoHero. A
    // ballista needs one point whatever SoliderNum says, so 0 points are named as too few for 1.
    // With 5000 soldiers and empty lists the range is reported, so it is checked before the points
    // are counted.
    const Case cases[] = {
        {"enough points", 12, 4, 12, 12, unit(1, 101), ""},
        {"hero list short", 12, 4, 11, 12, unit(1, 101), "MeleePt has 11 points for 12 soldiers"},
        {"no-hero list short", 12, 4, 12, 3, unit(3, 0), "MeleePt_NoHero has 3 points for 12 soldiers"},
        {"single unit needs one", 12, 4, 0, 0, unit(4, 0), "MeleePt_NoHero has 0 points for 1 soldiers"},
        {"monster block refills", 12, 4, 0, 0, unit(1, 0, 12), ""},
        {"no columns", 12, 0, 12, 12, unit(2, 0), "FormationColumnNum is not positive"},
        {"too many soldiers", 5000, 4, 0, 0, unit(1, 0), "SoliderNum 5000 out of range"},
        {"stand spawns nothing", 12, 4, 0, 0, unit(0, 0), ""},
    };
    for (const auto& c : cases) {
        ArenaFormTemplate t;
        t.SoliderNum = c.soliderNum;
        t.FormationColumnNum = c.columns;
        t.MeleePt = points(c.meleePt);
        t.MeleePt_NoHero = points(c.meleePtNoHero);
        // The whole text is compared, so a change in the wording of a fault has to be made here
        // too.
        EXPECT_EQ(ArenaSLGFormation::TemplateFault(t, c.unit), c.fault) << c.what;
    }
}
