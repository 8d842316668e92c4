#pragma once
#include "arena/units/ArenaSLGUnit.h"

namespace platform::engine {
class Transform;
}

namespace ArenaSLG {

// A siege engine: stays where it is, fires a bolt at a random live soldier of the attacked
// formation at the attack's start and every attack interval; each hit is damage.
class ArenaSLGBallista : public ArenaSLGUnit {
public:
    using ArenaSLGUnit::Init;
    void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) override;
    void OnEnterIdleState() override;
    void BeginAttack(std::shared_ptr<ArenaSLGAction> action) override;
    void OnAttackUpdate(float deltaTime) override;

    void FindTarget(const ArenaSLGAction* action);
    void Fire();
    void OnHit(const Vector3& pos);
    // Gives a finished hit effect back to the pool.
    void OnParticleFinish(platform::engine::Transform* effect);

    Vector3 m_InitForward{0, 0, 1};
    float m_FireLastTime = 0;
    bool mTargetIsBoss = false;
};

}  // namespace ArenaSLG
