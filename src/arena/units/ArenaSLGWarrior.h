#pragma once
#include "arena/units/ArenaSLGUnit.h"

namespace platform::engine {
class ParticleSystem;
}

namespace ArenaSLG {

// A foot soldier: walks to its fight point and strikes its target every attack interval,
// now and then showing its strike effect. Monster models use their own run and attack clips.
class ArenaSLGWarrior : public ArenaSLGUnit {
public:
    static constexpr float cHurtTimer = 0.2f;

    using ArenaSLGUnit::Init;
    void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) override;
    void OnAttackUpdate(float deltaTime) override;
    void PlayIdleAni() override;
    void PlayRunAni() override;
    void PlayAttackAni() override;
    void PlayDeadAni() override;
    void PlayVictoryAni() override;

    float m_AttackLastTime = 0;
    platform::engine::Ref<platform::engine::ParticleSystem> m_AttackFx;
    int m_RunAnim = static_cast<int>(EUnitAnim::Run);
    int m_AttackAnim = static_cast<int>(EUnitAnim::Attack);
};

}  // namespace ArenaSLG
