// A boss fight played headless over the packed sample: the scripts' boss settings, the report
// rewritten around the boss, the boss's own skill loop on real time, hit points that fall
// without deaths, and the teardown.
#include <gtest/gtest.h>

#include <vector>

#include "ArenaReplayHarness.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/skills/UnitSkillComp.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/units/ArenaSLGBoss.h"
#include "arena/units/HurtComp.h"

using namespace kdvtest::arena;

namespace {

constexpr const char* kBossLua = R"(
    function BossReport()
        return { winSide = 1, reportType = 0,
          units = {
            { unitId = 11, type = 0, side = 1, x = 1, y = 11, amount = 12, soldierType = 1, heroId = 101 },
            { unitId = 31, type = 1, side = 2, x = 2, y = 5, hp = 100, amount = 1, soldierType = 1, monsterAttrId = 1 } },
          actions = {
            { unitId = 11, type = 0, time = 0, sourceX = 1, sourceY = 11, currentX = 1, currentY = 9 },
            { unitId = 11, type = 1, time = 6000, currentX = 1, currentY = 10, targetUnitId = 31, targetHarm = 30,
              targetDeadAmount = 0 },
            { unitId = 31, type = 1, time = 3000, currentX = 2, currentY = 7, targetUnitId = 11, targetDeadAmount = 5 } } }
    end
    U.SetFightBossData('Prefab/SLG/Boss_Queen.prefab', 4, 2, 2, {x = 0, y = 0, z = 0}, {4, 5})
)";

// The shown clip of the boss's model.
int BossClip(ArenaSLG::ArenaSLGUnit* boss) {
    return boss->sceneObject()->GetComponent<GPUSkinningPlayerMono>()->defaultPlayingClipIndex;
}

}  // namespace

TEST(ArenaBossFight, TheBossLoopsItsSkillsTakesDamageWithoutDyingAndFallsAtTheEnd) {
    ReplayHarness h;
    h.Lua(kBossLua);
    h.Lua("U.OnReceiveReport(BossReport())");
    ASSERT_TRUE(ArenaSLG::ArenaSLGLuaUtil::isFightBoss);
    h.LoadScene();
    ASSERT_TRUE(h.driver().IsSetUp());
    h.fx.Step(2, kFrame);  // the boss model arrives
    ArenaSLG::ArenaSLGFormation& bossBlock = h.formation(31);
    ASSERT_EQ(bossBlock.LiveList().size(), 1u);
    auto* boss = dynamic_cast<ArenaSLG::ArenaSLGBoss*>(bossBlock.LiveList()[0]);
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss->sceneObject()->GetComponent<GPUSkinningPlayerMono>()->Player(),
              nullptr);  // the sample's baked model plays
    EXPECT_EQ(boss->m_SkillList, (std::vector<int>{4, 5}));
    EXPECT_FALSE(boss->CompManager().UnitHurtComp()->IsEnable);
    EXPECT_FLOAT_EQ(boss->transform().localScale().x, 2);  // the template's boss scale
    EXPECT_FLOAT_EQ(boss->size(), 4);

    h.SceneComplete();
    // The rewrite's boss attack comes at bossAttackTime (2.5 s of battle, 2 s after the start).
    std::vector<int64_t> skillStarts;
    int last = BossClip(boss);
    while (h.Frame() < 140) {
        h.fx.Step(1, kFrame);
        const int clip = BossClip(boss);
        if (clip != last && (clip == 6 || clip == 7)) skillStarts.push_back(h.Frame());
        last = clip;
    }
    ASSERT_GE(skillStarts.size(), 2u);
    // Battle start at frame 32, the boss's bucket 2.5 s later, its order within its stagger frames.
    EXPECT_GE(skillStarts[0], 32 + 40);
    EXPECT_LT(skillStarts[0], 32 + 40 + ArenaSLG::ArenaSLGUtil::kMaxRandomIndex + 1);
    EXPECT_EQ(boss->curAction == ArenaSLG::EnumBossAction::None, false);
    // A 1 s skill, then exactly 1 s of idle (idleRandom 2): 32 frames apart.
    EXPECT_EQ(skillStarts[1] - skillStarts[0], 32);

    h.StepTo(200);
    // In a boss fight the hit points fall and the scripts hear it, but nobody dies.
    EXPECT_FLOAT_EQ(bossBlock.ServerHp(), 70);
    EXPECT_TRUE(bossBlock.IsLive());
    EXPECT_EQ(bossBlock.LiveList().size(), 1u);
    EXPECT_EQ(h.formation(11).LiveList().size(), 12u);
    EXPECT_EQ(h.log->Of(GlobalEventType::ArenaSLGFormationHP).size(), 2u);
    // The loser boss breaks its skill off and plays its death clip where it stands.
    EXPECT_EQ(BossClip(boss), 4);
    EXPECT_TRUE(boss->mSkillComp->IsComplete());
    EXPECT_EQ(h.log->Of(GlobalEventType::ArenaSLGShowResult).size(), 1u);

    h.Lua("U.OnLevelScene()");
    h.fx.Step(1, kFrame);
    EXPECT_FALSE(CSEventManager::HasListeners(CSEventType::ArenaSLGClientHp));
    EXPECT_FALSE(ArenaSLG::ArenaSLGLuaUtil::isFightBoss);
    EXPECT_TRUE(KDV::Asset::AssetManager::ArenaSLG().GetAssets().empty());
}
