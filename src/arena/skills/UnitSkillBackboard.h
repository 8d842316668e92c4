#pragma once
#include "arena/skills/AbsSkillBackBoard.h"
#include "platform/engine/scene/Ref.h"

namespace ArenaSLG {
class ArenaSLGUnit;
}

namespace ArenaSLG::FunComp::Func {

// The backboard of a unit's time line: Self is the unit, Target the unit it acts on. Unit
// ids are the soldiers' indices in their formations (-1 for a hero).
class UnitSkillBackboard : public Skill::AbsSkillBackBoard {
public:
    ArenaSLGUnit* Self() const;
    void SetSelf(ArenaSLGUnit* unit);
    ArenaSLGUnit* Target() const;
    void SetTarget(ArenaSLGUnit* unit);

    int64_t GetSelfUnitId() const override;
    int64_t GetTargetUnitId() const override;
    platform::engine::Transform* GetSelfTransform() const override;
    platform::engine::Transform* GetTargetTransform() const override;
    // At Self or Target by the record's target type; other target types add nothing.
    void AddEffect(const Formation::SkillEvent::EventBodyEffectData& data, EffectCallback callback) override;
    // A straight bullet from Self towards Target, handed to the battle driver.
    void AddBullet(const Formation::SkillEvent::EventBodyEffectData& data) override;
    // The clip named by the record, on Self.
    void PlayAnim(const Skill::Event::EventAnimData& data) override;

private:
    platform::engine::Ref<ArenaSLGUnit> self_;
    platform::engine::Ref<ArenaSLGUnit> target_;
};

}  // namespace ArenaSLG::FunComp::Func
