#pragma once
#include "arena/units/ArenaSLGUnit.h"

namespace ArenaSLG {

// A bowman: walks to its fight point, fires an arrow on arrival and then every attack
// interval; a hit opens the target's hurt window.
class ArenaSLGArcher : public ArenaSLGUnit {
public:
    static constexpr float kArcherMoveSpeed = 2.66f;

    using ArenaSLGUnit::Init;
    void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) override;
    void BeginAttack(std::shared_ptr<ArenaSLGAction> action) override;
    void OnAttackUpdate(float deltaTime) override;
    void PlayIdleAni() override;
    void PlayRunAni() override;
    void PlayAttackAni() override;
    void PlayDeadAni() override;
    void PlayVictoryAni() override;

    void Fire();
    void OnHit(const Vector3& pos);

    float m_FireLastTime = 0;
    int m_RunAnim = static_cast<int>(EUnitAnim::Run);
    int m_AttackAnim = static_cast<int>(EUnitAnim::Attack);
};

}  // namespace ArenaSLG
