/*
 * Lets a boss alternate between casting a skill and waiting for a random time for as long as it is
 * in the attack state. The first skill is the first in its list, later ones are drawn at random,
 * and a wait starts once the skill component reports completion. Skills and scale come from the
 * formation template when the components are set up, which must happen before the attack loop can
 * do anything. The end of the battle breaks off a running skill.
 */
#include "arena/units/ArenaSLGBoss.h"

#include <limits>

#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/formation/ArenaFormTemplate.h"
#include "arena/skills/SkillEventDataParse.h"
#include "arena/skills/UnitSkillComp.h"
#include "arena/units/HurtComp.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG {

namespace {
// A boss standing at height 0 is shot at height 4, above the origin of its model.
const platform::engine::Vector3 kBulletAimLift{0, 4, 0};
}  // namespace

float ArenaSLGBoss::size() const { return ArenaSLGLuaUtil::prefabSize; }

ArenaSLGBoss::Vector3 ArenaSLGBoss::GetBulletPosi() const { return transform().position() + kBulletAimLift; }

void ArenaSLGBoss::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    ArenaSLGUnit::Init(formation, subFormationIndex, unitIndex);
    DrawRanFrame();
    m_AttackDistance = 0;
    // The idle waits draw from the boss's own generator; seeding it from the battle's one
    // makes a seeded replay repeat them.
    mIdleRandom.Seed(static_cast<uint64_t>(ArenaSLGUtil::Random().Next(0, std::numeric_limits<int>::max())));
}

void ArenaSLGBoss::OnCompInit() {
    ArenaSLGUnit::OnCompInit();
    if (auto hurt = compMgr->UnitHurtComp()) hurt->IsEnable = false;
    ArenaFormTemplate* cfg = Template();
    const float scale = cfg ? cfg->HeroUnitScale : 1;
    transform().SetLocalScale({scale, scale, scale});
    // An empty template list leaves m_SkillList as it was.
    if (cfg && !cfg->BossSkillList.empty()) m_SkillList = cfg->BossSkillList;
    // Null when the component is absent or of another type, so the users of mSkillComp test it
    // first.
    mSkillComp =
        std::dynamic_pointer_cast<FunComp::Func::UnitSkillComp>(compMgr->GetComponent(UnitCompDefine::SkillComp));
}

void ArenaSLGBoss::EnterBattleFinish(bool isWin) {
    m_IsWin = isWin;
    m_UnitState = EUnitState::BattleFinish;
    // Done before the final clip is chosen, so that an unfinished skill does not run on over it.
    if (mSkillComp && !mSkillComp->IsComplete()) mSkillComp->BreakInWithDispose();
    if (isWin) PlayVictoryAni();
    else PlayDeadAni();
}

void ArenaSLGBoss::OnAttackUpdate(float /*deltaTime*/) {
    // A boss without skills has nothing to loop over: it stands and is hit.
    if (m_SkillList.empty() || !mSkillComp) return;
    // Real time, so the waits between skills do not stretch or shrink with the game's time scale.
    const float now = platform::engine::Time::realtimeSinceStartup();
    switch (curAction) {
        case EnumBossAction::None:
            curAction = EnumBossAction::Skill;
            StartSkill(m_SkillList.front());
            break;
        case EnumBossAction::Idle:
            if (now >= idleEndTime) {
                curAction = EnumBossAction::Skill;
                // The index is valid only because the upper bound of Next is exclusive: three
                // skills give 0, 1 or 2.
                StartSkill(m_SkillList[static_cast<size_t>(mIdleRandom.Next(0, static_cast<int>(m_SkillList.size())))]);
            }
            break;
        case EnumBossAction::Skill:
            if (mSkillComp->IsComplete()) {
                // Whole seconds: finishing at 20.5 with a draw of 3 sets the end to 23.5, and the
                // first update at or after that starts the next skill.
                idleEndTime = now + static_cast<float>(mIdleRandom.Next(1, ArenaSLGLuaUtil::idleRandom));
                PlayIdleAni();
                curAction = EnumBossAction::Idle;
            }
            break;
    }
}

void ArenaSLGBoss::Update() {
    // Runs ahead of the live check, so the components keep updating after the boss has died.
    compMgr->Update(platform::engine::Time::deltaTime());
    if (!m_IsLive || IsDestroyed()) return;
    // BattleFinish matches neither branch, so setting that state is enough to stop the skill loop.
    if (m_UnitState == EUnitState::Attack) OnAttackUpdate(platform::engine::Time::deltaTime());
    else if (m_UnitState == EUnitState::Move) OnMoveUpdate(platform::engine::Time::deltaTime());
}

void ArenaSLGBoss::StartSkill(int skillId) {
    // Uses mSkillComp unchecked; OnAttackUpdate has ruled out null before it calls this.
    mSkillComp->Start(Formation::SkillEvent::SkillEventDataParse::GetInstance().GetConfigById(skillId), nullptr);
}

}  // namespace ArenaSLG
