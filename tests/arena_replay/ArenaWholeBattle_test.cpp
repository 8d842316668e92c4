// The fixture battle of 4 units and 8 actions played headless from the scripts' report to the
// result event and the teardown, seeded: phase frames, positions, the damage ledger, the events
// the scripts hear, bullets and what the teardown leaves; then its variants.
#include <gtest/gtest.h>

#include "ArenaReplayHarness.h"
#include "VectorExpect.h"
#include "arena/bullets/ArenaSLGBulletBase.h"
#include "arena/units/ArenaSLGBoss.h"
#include "arena/units/ArenaSLGUnit.h"
#include "platform/engine/scene/PrefabPool.h"
#include "platform/engine/scene/SpawnPool.h"

using namespace kdvtest::arena;
using ArenaSLG::ArenaSLGFormation;
using platform::engine::Vector3;

namespace {

using kdvtest::ExpectNear;

struct HpEvent {
    int64_t side, unit, harm;
    friend bool operator==(const HpEvent&, const HpEvent&) = default;
};

std::vector<HpEvent> FormationHp(const BattleEventLog& log) {
    std::vector<HpEvent> out;
    for (const auto& e : log.Of(GlobalEventType::ArenaSLGFormationHP))
        out.push_back({e.args[0].AsInteger(), e.args[1].AsInteger(), e.args[2].AsInteger()});
    return out;
}

int64_t CountHp(const std::vector<HpEvent>& all, HpEvent e) { return std::count(all.begin(), all.end(), e); }

// The whole fixture played to its result, checked the same way wherever the driver stands.
void PlayFixture(ReplayHarness& h) {
    h.Lua("U.OnReceiveReport(FixtureReport())");
    h.LoadScene();
    ASSERT_TRUE(h.driver().IsSetUp());
    h.SceneComplete();
    h.StepTo(150);
}

void CheckFixture(ReplayHarness& h) {
    // Phase frames.
    EXPECT_EQ(h.log->Of(GlobalEventType::ArenaSLGSCsInit).size(), 1u);
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGBattleStart), 32);
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGBattleFinish), 96);
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGShowResult), 145);

    // Events of authoritative damage: once per ended attack on an existing formation.
    const auto hp = FormationHp(*h.log);
    EXPECT_EQ(hp.size(), 5u);
    EXPECT_EQ(CountHp(hp, {2, 21, 4}), 1);
    EXPECT_EQ(CountHp(hp, {1, 11, 3}), 1);
    EXPECT_EQ(CountHp(hp, {2, 21, 2}), 1);
    EXPECT_EQ(CountHp(hp, {2, 21, 6}), 1);
    EXPECT_EQ(CountHp(hp, {1, 12, 1}), 1);

    // Ledger.
    EXPECT_FLOAT_EQ(h.formation(21).ServerHp(), 0);
    EXPECT_FLOAT_EQ(h.formation(11).ServerHp(), 9);
    EXPECT_FLOAT_EQ(h.formation(12).ServerHp(), 11);
    EXPECT_FLOAT_EQ(h.formation(22).ServerHp(), 1);
    EXPECT_FLOAT_EQ(h.formation(11).ClientHp(), 9);
    EXPECT_FLOAT_EQ(h.formation(12).ClientHp(), 11);
    EXPECT_FALSE(h.formation(21).IsLive());
    EXPECT_TRUE(h.formation(21).LiveList().empty());
    EXPECT_EQ(h.formation(21).HeroUnit(), nullptr);
    const size_t u1 = h.formation(11).LiveList().size();
    EXPECT_GE(u1, 9u);
    EXPECT_LE(u1, 11u);
    EXPECT_NE(h.formation(11).HeroUnit(), nullptr);
    EXPECT_EQ(h.formation(12).LiveList().size(), 11u);
    EXPECT_EQ(h.formation(22).LiveList().size(), 1u);

    // Hero skill: fired and over, once each, for unit 11; a side-2 death tells nobody.
    const auto fire = h.log->Of(GlobalEventType::ArenaSLGHeroSkillFire);
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].frame - h.frame0, 80);
    EXPECT_EQ(fire[0].args[0].AsInteger(), 11);
    const auto over = h.log->Of(GlobalEventType::ArenaSLGHeroSkillFireOver);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].args[0].AsInteger(), 11);
    EXPECT_TRUE(h.log->Of(GlobalEventType::ArenaSLGOnHeroDead).empty());
    // The hero skill's head marker and fight mask come in pairs, shown then hidden.
    const auto mask = h.log->Of(GlobalEventType::ArenaSLGFightMaskShow);
    ASSERT_EQ(mask.size(), 2u);
    EXPECT_TRUE(mask[0].args[0].AsBool());
    EXPECT_FALSE(mask[1].args[0].AsBool());
    EXPECT_EQ(mask[0].frame - h.frame0, 80);
    const auto head = h.log->Of(GlobalEventType::ArenaSLGHeroUIHeadHandle);
    ASSERT_EQ(head.size(), 2u);
    EXPECT_EQ(head[0].args[0].AsInteger(), 11);
    EXPECT_LT(head[0].frame, head[1].frame);

    // Places: U1 on its cell (1, 8) before the fight drew it to its fight point; the losers'
    // ballista fled away from its cell.
    EXPECT_GT(glm::distance(h.formation(22).LiveList()[0]->transform().localPosition(),
                            ArenaSLG::ArenaSLGUtil::GetCoordPos(2, 1)),
              1.0f);
    // Bullets: none left in flight.
    EXPECT_TRUE(h.driver().Bullets().empty());
    // Every asset, template and script of the battle was found and read.
    EXPECT_EQ(h.fx.log.Count(platform::engine::LogType::Error), 0u);
    EXPECT_EQ(h.fx.log.Count(platform::engine::LogType::Exception), 0u);
}

}  // namespace

TEST(ArenaWholeBattle, FixturePlaysToItsResult) {
    ReplayHarness h;
    h.Lua("U.OnReceiveReport(FixtureReport())");
    h.LoadScene();
    ASSERT_TRUE(h.driver().IsSetUp());
    h.SceneComplete();
    // U1 walks from (1, 11) to (1, 8) over the two merged moves; U3 to (1, 5).
    // The bullet pools: created ahead, spread over two frames, limit not switched on.
    h.StepTo(4);
    auto* pool = PoolManager::Instance()->Get(ArenaSLG::ArenaSLGUtil::kBulletPoolName, false);
    ASSERT_NE(pool, nullptr);
    struct Entry {
        const char* name;
        int preload;
    };
    for (const Entry& e : {Entry{"FX_Gongjian", 24}, Entry{"FX_Gongjian01", 4}, Entry{"FX_Ballista_T8_LL_Hit", 4},
                           Entry{"FX_HeroBolt", 24}}) {
        auto* sub = pool->GetPrefabPool(e.name);
        ASSERT_NE(sub, nullptr) << e.name;
        EXPECT_EQ(sub->preloadAmount, e.preload) << e.name;
        EXPECT_GE(sub->totalCount(), e.preload) << e.name;
        EXPECT_FALSE(sub->limitInstances) << e.name;
    }
    EXPECT_EQ(pool->GetPrefabPool("FX_Gongjian")->limitAmount, 192);
    h.StepTo(47);
    ExpectNear(h.formation(21).transform().localPosition(), {-4, 0, 24}, "U3 on its cell after 1 s at 12 u/s");
    h.StepTo(63);
    ExpectNear(h.formation(11).transform().localPosition(), {-4, 0, 27.6f}, "U1 on its cell after 2 s at 4.6 u/s");
    EXPECT_EQ(h.formation(11).Coord(), glm::ivec2(1, 8));
    h.StepTo(64);
    // a4: U1 fights at (-4, 0, 26.8); a5: U3 at (-4, 0, 24.8).
    ExpectNear(h.formation(11).TeamFightPt(), {-4, 0, 26.8f}, "U1's fight point");
    ExpectNear(h.formation(21).TeamFightPt(), {-4, 0, 24.8f}, "U3's fight point");
    h.StepTo(150);
    CheckFixture(h);

    // Teardown as the scripts leave.
    h.Lua("U.OnLevelScene()");
    h.fx.Step(1, kFrame);
    EXPECT_FALSE(CSEventManager::HasListeners(CSEventType::ArenaSLGClientHp));
    EXPECT_FALSE(CSEventManager::HasListeners(CSEventType::ArenaSLGServerHp));
    EXPECT_FALSE(GlobalEventManager::HasListeners(GlobalEventType::ArenaSLGBattleSkip));
    EXPECT_EQ(PoolManager::Instance()->Get(ArenaSLG::ArenaSLGUtil::kBulletPoolName, false), nullptr);
    EXPECT_TRUE(KDV::Asset::AssetManager::ArenaSLG().GetAssets().empty());
    EXPECT_EQ(ArenaSLG::ArenaSLGManager::GetInstance(), nullptr);
    EXPECT_EQ(h.Eval<double>("U.GetHeroSkillInfos(101, 0)"), -1);
}

TEST(ArenaWholeBattle, DriverMovedAndTurnedGivesTheSameBattleInItsSpace) {
    ReplayHarness h({100, 0, 50}, 90);
    PlayFixture(h);
    CheckFixture(h);
    ExpectNear(h.formation(11).TeamFightPt(), {-4, 0, 26.8f}, "grid-space fight point");
    // The formation stands where the grid point lies in the world.
    ExpectNear(h.formation(11).transform().position(), h.World(h.formation(11).transform().localPosition()),
               "world = driver x grid");
}

TEST(ArenaWholeBattle, SkipAtFrame70FreezesTheBattle) {
    ReplayHarness h;
    h.Lua("U.OnReceiveReport(FixtureReport())");
    h.LoadScene();
    h.SceneComplete();
    h.StepTo(70);
    h.Lua("GlobalEventManager.Dispatch(GlobalEventType.ArenaSLGBattleSkip, nil, nil, nil, nil)");
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGBattleFinish), 70);
    h.StepTo(200);
    EXPECT_TRUE(h.log->Of(GlobalEventType::ArenaSLGShowResult).empty());
    // The attacks of the 2 s bucket were ended by the finish: their damage is billed once.
    const auto hp = FormationHp(*h.log);
    EXPECT_EQ(CountHp(hp, {2, 21, 4}), 1);
    EXPECT_EQ(CountHp(hp, {1, 11, 3}), 1);
    EXPECT_EQ(CountHp(hp, {2, 21, 6}), 0) << "the 3 s bucket never ran";
    h.Lua("U.OnLevelScene()");
    h.fx.Step(1, kFrame);
    EXPECT_FALSE(CSEventManager::HasListeners(CSEventType::ArenaSLGClientHp));
}

TEST(ArenaWholeBattle, SameSeedSameBattle) {
    std::vector<size_t> alive[2];
    for (auto& a : alive) {
        ReplayHarness h({0, 0, 0}, 0, 99);
        PlayFixture(h);
        for (int64_t id : {11, 12, 21, 22}) a.push_back(h.formation(id).LiveList().size());
    }
    EXPECT_EQ(alive[0], alive[1]);
}

TEST(ArenaWholeBattle, TransmittedUnitRisesAfterItsDelayAndThePortalGoes) {
    ReplayHarness h;
    h.Lua(R"(
        local r = FixtureReport()
        r.reportType = 1
        r.units[2].transmit = 1
        r.units[2].heroSkillTimeInit = 500
        U.OnReceiveReport(r)
    )");
    h.LoadScene();
    h.SceneComplete();
    h.StepTo(5);
    auto soldiers = h.formation(12).LiveList();
    ASSERT_EQ(soldiers.size(), 12u);
    EXPECT_FLOAT_EQ(soldiers[0]->transform().localPosition().y, -3) << "below the ground until 0.5 s";
    EXPECT_EQ(platform::engine::SceneObject::Find("FX_Monster_Portal_01"), nullptr);
    h.StepTo(12);
    EXPECT_NE(platform::engine::SceneObject::Find("FX_Monster_Portal_01"), nullptr) << "shown after the delay";
    h.StepTo(30);
    EXPECT_FLOAT_EQ(soldiers[0]->transform().localPosition().y, 0) << "risen one second after the delay";
    h.StepTo(100);
    EXPECT_EQ(platform::engine::SceneObject::Find("FX_Monster_Portal_01"), nullptr) << "gone 5 s later";
    // The delay of 2 s moves the battle, not the result time.
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGBattleStart), 64);
    h.StepTo(150);
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGBattleFinish), 128);
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGShowResult), 145);
    // Unit 11 (no transmit) stood on the ground from its arrival.
    EXPECT_EQ(h.fx.log.Count(platform::engine::LogType::Error), 0u);
}

TEST(ArenaWholeBattle, PreviewBuildsTheLayoutAndRotatesTheGroupTypes) {
    ReplayHarness h;
    h.Lua("U.SetIsPreview(true)");
    h.LoadScene();
    EXPECT_EQ(h.log->Of(GlobalEventType::ArenaSLGSCsInit).size(), 1u);
    h.fx.Step(3, kFrame);
    auto warriors = h.driver().PreviewFormations(1, 1);
    auto cavalry = h.driver().PreviewFormations(1, 2);
    auto archers = h.driver().PreviewFormations(1, 3);
    ASSERT_EQ(warriors.size(), 2u);
    ASSERT_EQ(cavalry.size(), 2u);
    ASSERT_EQ(archers.size(), 2u);
    ASSERT_EQ(archers[0]->LiveList().size(), 6u);
    EXPECT_TRUE(h.driver().Formations().empty()) << "preview formations are not the replay's";
    h.Lua("U.ChangeFormations(3, 1, 1)");
    h.fx.Step(40, kFrame);
    // Soldiers stop within the reach error of their place; the speed is reckoned to the cell
    // centre, so a soldier with an offset may need a little longer than the time given.
    auto at = [](ArenaSLGFormation* f, int x, int y, const char* what) {
        for (ArenaSLG::ArenaSLGUnit* u : f->LiveList()) {
            const Vector3 place = ArenaSLG::ArenaSLGUtil::GetCoordPos(x, y) + u->m_UnitLocalPos;
            EXPECT_LT(glm::distance(u->transform().localPosition(), place), ArenaSLG::ArenaSLGUtil::kUnitReachError)
                << what;
        }
    };
    at(archers[0], 0, 11, "archers on the warriors' first cell");
    at(warriors[1], 3, 11, "warriors on the cavalry's second cell");
    at(cavalry[0], 0, 12, "cavalry on the archers' first cell");
    // The ballista never moves.
    auto ballista = h.driver().PreviewFormations(1, 4);
    ASSERT_EQ(ballista.size(), 1u);
    at(ballista[0], 2, 12, "ballista stays");
    h.Lua("U.ChangeFormations(1, 1, 1)");
    h.fx.Step(40, kFrame);
    at(archers[0], 0, 12, "archers back on their own cell");
    h.Lua("U.OnLevelScene()");
    h.fx.Step(1, kFrame);
    EXPECT_EQ(ArenaSLG::ArenaSLGManager::GetInstance(), nullptr);
    EXPECT_EQ(h.fx.log.Count(platform::engine::LogType::Error), 0u);
}

TEST(ArenaWholeBattle, BossFightRewritesThePlanAndNobodyFalls) {
    ReplayHarness h;
    h.Lua(R"(
        U.OnReceiveReport({ winSide = 1, reportType = 0,
          units = { { unitId = 11, type = 0, side = 1, x = 1, y = 11, amount = 12, soldierType = 1, heroId = 101 },
                    { unitId = 31, type = 1, side = 2, x = 2, y = 5, hp = 100, monsterAttrId = 1, soldierType = 1 } },
          actions = { { unitId = 11, type = 1, time = 3000, currentX = 1, currentY = 11, targetUnitId = 31, targetHarm = 40 },
                      { unitId = 11, type = 1, time = 4000, currentX = 1, currentY = 11, targetUnitId = 31, targetHarm = 30 } } })
    )");
    EXPECT_TRUE(h.Eval<bool>("U.isFightBoss"));
    EXPECT_EQ(h.Eval<int>("U.GetUnitSoldierType(31)"), 5);
    h.LoadScene();
    ASSERT_TRUE(h.driver().IsSetUp());
    // Boss ready move at 0, its attack at 2.5 s, the warriors' approach at 3 s and attack at 4 s.
    ASSERT_EQ(h.driver().TimeActionDatas().size(), 4u);
    EXPECT_FLOAT_EQ(h.driver().BattleFinishTime(), 5);
    h.SceneComplete();
    h.StepTo(200);
    EXPECT_EQ(h.EventFrame(GlobalEventType::ArenaSLGBattleFinish), 112);
    ArenaSLGFormation& boss = h.formation(31);
    ASSERT_EQ(boss.LiveList().size(), 1u);
    EXPECT_NE(dynamic_cast<ArenaSLG::ArenaSLGBoss*>(boss.LiveList()[0]), nullptr);
    // The first action became the approach, so only the second attack is billed; in a boss
    // fight no soldier falls and no formation dies.
    EXPECT_FLOAT_EQ(boss.ServerHp(), 70);
    const auto hp = FormationHp(*h.log);
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_EQ(hp[0], (HpEvent{2, 31, 30}));
    EXPECT_EQ(h.formation(11).LiveList().size(), 12u);
    EXPECT_EQ(h.fx.log.Count(platform::engine::LogType::Error), 0u);
    EXPECT_EQ(h.fx.log.Count(platform::engine::LogType::Exception), 0u);
    h.Lua("U.OnLevelScene()");
    h.fx.Step(1, kFrame);
    EXPECT_FALSE(h.Eval<bool>("U.isFightBoss"));
}
