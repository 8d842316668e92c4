/*
 * Drives a hero on top of the base unit: it walks to its fight point, starts the strike, then adds
 * up frame time and casts whenever the total reaches the attack clip's length. PlayAttackAni sets
 * that length and is reached through BeginStrike, so the strike has to begin before the timer is
 * compared. Casting needs a positive hero id, a skill component and skill records; without one of
 * them the interval passes with no cast.
 */
#include "arena/units/ArenaSLGHero.h"

#include "arena/formation/ArenaFormTemplate.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/skills/UnitSkillComp.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/scene/Transform.h"

using ArenaSLG::EUnitAnim;

namespace {
constexpr float kMissingDeathClipDelay = 0.1f;
}  // namespace

void ArenaSLGHero::Init(ArenaSLG::ArenaSLGFormation* formation, int subFormationIndex, int unitIndex, bool isHero) {
    ArenaSLGUnit::Init(formation, subFormationIndex, unitIndex, isHero);
    DrawRanFrame();
    m_AttackDistance = 0;
    ArenaFormTemplate* cfg = Template();
    const float scale = cfg ? cfg->HeroUnitScale : 1;
    // Has to follow the base Init, whose PreInit puts the scale back to one.
    transform().SetLocalScale({scale, scale, scale});
}

void ArenaSLGHero::OnCompInit() {
    ArenaSLGUnit::OnCompInit();
    m_SkillComp = std::dynamic_pointer_cast<ArenaSLG::FunComp::Func::UnitSkillComp>(
        compMgr->GetComponent(UnitCompDefine::SkillComp));
    // The base step has already added a skill component, so this runs only if the lookup or the
    // cast gave nothing.
    if (!m_SkillComp) {
        compMgr->AddComponent<ArenaSLG::FunComp::Func::UnitSkillComp>()->Init(this);
        m_SkillComp = std::dynamic_pointer_cast<ArenaSLG::FunComp::Func::UnitSkillComp>(
            compMgr->GetComponent(UnitCompDefine::SkillComp));
    }
}

void ArenaSLGHero::OnAttackUpdate(float deltaTime) {
    if (!TargetUnit()) return;
    if (!ApproachFightPt(static_cast<int>(EUnitAnim::Hero_Run), deltaTime)) return;
    if (m_AnimState != static_cast<int>(EUnitAnim::Hero_Attack)) BeginStrike(nullptr, cHurtTimer);
    m_AttackLastTime += deltaTime;
    if (m_AttackInterVal <= m_AttackLastTime) {
        CastSkill();
        // Subtracting keeps the overshoot: with an interval of 1.0 and a total of 1.05, 0.05
        // counts towards the next cast.
        m_AttackLastTime -= m_AttackInterVal;
    }
}

void ArenaSLGHero::PlayIdleAni() { ChangeAnimState(SoldierClip(EUnitAnim::Hero_Idle, EUnitAnim::Monster_Idle)); }
void ArenaSLGHero::PlayVictoryAni() { PlayIdleAni(); }
void ArenaSLGHero::PlayRunAni() { ChangeAnimState(static_cast<int>(EUnitAnim::Hero_Run)); }

void ArenaSLGHero::PlayAttackAni() {
    const int clip = static_cast<int>(EUnitAnim::Hero_Attack);
    ChangeAnimState(clip);
    m_AttackInterVal = ClipLength(clip);
}

void ArenaSLGHero::PlayDeadAni() {
    const int clip = SoldierClip(EUnitAnim::Hero_Dead, EUnitAnim::Monster_Dead);
    ChangeAnimState(clip);
    const float length = ClipLength(clip);
    // Unlike PlayDeathClip, a hero with no known clip length still shrinks, after the short
    // fallback delay.
    DoDead(length > 0 ? length : kMissingDeathClipDelay);
    if (m_heroID > 0) GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGOnHeroDead, EventArg(m_heroID));
}

void ArenaSLGHero::CastSkill() {
    if (m_heroID <= 0 || !m_SkillComp) return;
    const auto* records =
        ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse::Instance().GetUniversalSkillsByHeroId(m_heroID);
    if (records && !records->empty()) m_SkillComp->Start(records, TargetUnit());
}
