/*
 * Plays a foot soldier's part in the shared melee cycle, choosing between soldier and monster
 * clips by m_IsMonster. The cycle gets its clip numbers from m_RunAnim and m_AttackAnim, while the
 * Play methods choose theirs through SoldierClip, so both have to agree.
 */
#include "arena/units/ArenaSLGWarrior.h"

#include "arena/battle/ArenaSLGUtil.h"
#include "platform/engine/render/ParticleSystem.h"

namespace ArenaSLG {

void ArenaSLGWarrior::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    ArenaSLGUnit::Init(formation, subFormationIndex, unitIndex);
    DrawRanFrame();
    // Read after the base Init, which decides the flag; soldiers keep the defaults from the
    // header.
    if (m_IsMonster) {
        m_RunAnim = static_cast<int>(EUnitAnim::Monster_Walk);
        m_AttackAnim = static_cast<int>(EUnitAnim::Monster_Attack);
    }
    LoadAttackFx(ArenaSLGUtil::kWarriorAttackFxPath, [this](platform::engine::ParticleSystem* fx) { m_AttackFx = fx; });
}

void ArenaSLGWarrior::OnAttackUpdate(float deltaTime) {
    MeleeAttackUpdate(m_RunAnim, m_AttackAnim, m_AttackLastTime, m_AttackFx.Get(), deltaTime);
}

void ArenaSLGWarrior::PlayIdleAni() { ChangeAnimState(SoldierClip(EUnitAnim::Idle, EUnitAnim::Monster_Idle)); }
void ArenaSLGWarrior::PlayRunAni() { ChangeAnimState(SoldierClip(EUnitAnim::Run, EUnitAnim::Monster_Walk)); }
void ArenaSLGWarrior::PlayAttackAni() { ChangeAnimState(SoldierClip(EUnitAnim::Attack, EUnitAnim::Monster_Attack)); }
// Both model kinds shrink after the length of clip 2.
void ArenaSLGWarrior::PlayDeadAni() {
    PlayDeathClip(SoldierClip(EUnitAnim::Dead, EUnitAnim::Monster_Dead), static_cast<int>(EUnitAnim::Monster_Dead));
}
// Monsters show their idle clip here, and so also in PrepareBattle.
void ArenaSLGWarrior::PlayVictoryAni() { ChangeAnimState(SoldierClip(EUnitAnim::Victory, EUnitAnim::Monster_Idle)); }

}  // namespace ArenaSLG
