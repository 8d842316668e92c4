#pragma once
#include <memory>

#include "arena/units/ArenaSLGUnit.h"

namespace ArenaSLG::FunComp::Func {
class UnitSkillComp;
}

// A formation's hero: scaled up, with the hero clips, casting its hero skill through its unit
// time line once per attack-clip length while it attacks; its death is told to the scripts.
class ArenaSLGHero : public ArenaSLG::ArenaSLGUnit {
public:
    static constexpr float cHurtTimer = 0.2f;

    int HeroID() const { return m_heroID; }
    void SetHeroID(int value) { m_heroID = value; }

    using ArenaSLGUnit::Init;
    void Init(ArenaSLG::ArenaSLGFormation* formation, int subFormationIndex, int unitIndex, bool isHero) override;
    void OnCompInit() override;
    void OnAttackUpdate(float deltaTime) override;
    void PlayIdleAni() override;
    void PlayRunAni() override;
    void PlayAttackAni() override;
    void PlayDeadAni() override;
    void PlayVictoryAni() override;

    void CastSkill();

    int m_heroID = 0;
    float m_AttackLastTime = 0;
    float m_AttackInterVal = 0;
    std::shared_ptr<ArenaSLG::FunComp::Func::UnitSkillComp> m_SkillComp;
};
