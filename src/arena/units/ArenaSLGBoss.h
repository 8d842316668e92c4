#pragma once
#include <vector>

#include "arena/battle/ArenaSLGRandom.h"
#include "arena/units/ArenaSLGUnit.h"
#include "arena/units/EnumBossAction.h"

namespace ArenaSLG::FunComp::Func {
class UnitSkillComp;
}

namespace ArenaSLG {

// A boss monster: no hurt flash, its own scale and size, and while attacking a loop of its
// skills with idle pauses of whole real-time seconds between them. It never flees.
class ArenaSLGBoss : public ArenaSLGUnit {
public:
    float size() const override;
    // The boss is aimed at 4 above its position.
    Vector3 GetBulletPosi() const override;
    void PreInit() override {}
    using ArenaSLGUnit::Init;
    void Init(ArenaSLGFormation* formation, int subFormationIndex, int unitIndex) override;
    void OnCompInit() override;
    void EnterBattleFinish(bool isWin) override;
    void OnAttackUpdate(float deltaTime) override;
    void Update() override;

    std::vector<int> m_SkillList;
    std::shared_ptr<FunComp::Func::UnitSkillComp> mSkillComp;
    EnumBossAction curAction = EnumBossAction::None;
    ArenaSLGRandom mIdleRandom;
    float idleEndTime = 0;

private:
    void StartSkill(int skillId);
};

}  // namespace ArenaSLG
