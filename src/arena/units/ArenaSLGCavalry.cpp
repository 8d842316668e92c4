/*
 * Sets a rider up and hands its attack frames to the shared melee cycle with the base Run and
 * Attack clips; m_AttackFx stays empty until its load delivers, and the cycle strikes without it
 * meanwhile.
 */
#include "arena/units/ArenaSLGCavalry.h"

#include "arena/battle/ArenaSLGUtil.h"
#include "platform/engine/render/ParticleSystem.h"

namespace ArenaSLG {

void ArenaSLGCavalry::Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) {
    ArenaSLGUnit::Init(formation, subFormationIndex, unitIndex);
    DrawRanFrame();
    LoadAttackFx(ArenaSLGUtil::kCavalryAttackFxPath, [this](platform::engine::ParticleSystem* fx) { m_AttackFx = fx; });
}

void ArenaSLGCavalry::OnAttackUpdate(float deltaTime) {
    MeleeAttackUpdate(static_cast<int>(EUnitAnim::Run), static_cast<int>(EUnitAnim::Attack), m_AttackLastTime,
                      m_AttackFx.Get(), deltaTime);
}

}  // namespace ArenaSLG
