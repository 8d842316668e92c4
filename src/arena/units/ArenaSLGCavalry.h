#pragma once
#include "arena/units/ArenaSLGUnit.h"

namespace platform::engine {
class ParticleSystem;
}

namespace ArenaSLG {

// A rider: strikes like a foot soldier with the base clips and its own strike effect.
class ArenaSLGCavalry : public ArenaSLGUnit {
public:
    static constexpr float cHurtTimer = 0.2f;

    using ArenaSLGUnit::Init;
    void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) override;
    void OnAttackUpdate(float deltaTime) override;

    float m_AttackLastTime = 0;
    platform::engine::Ref<platform::engine::ParticleSystem> m_AttackFx;
};

}  // namespace ArenaSLG
