#pragma once
#include <vector>

#include "arena/skills/SkillEventTimeLine.h"
#include "arena/skills/UnitSkillBackboard.h"
#include "arena/units/AbsFunComp.h"
#include "arena/units/IUnitUpdateTicker.h"
#include "arena/units/UnitCompDefine.h"

namespace ArenaSLG::FunComp::Func {

// A hero's or a boss's skill time line, advanced once per frame with the unit.
class UnitSkillComp : public AbsFunComp, public Comp::IUnitUpdateTicker {
public:
    UnitSkillComp();

    int CompName() const override { return UnitCompDefine::SkillComp; }
    // Self becomes the unit (nothing for a host that is no arena unit).
    void Init(IUnitCompHost* unit) override;
    void Start(const std::vector<SkillEventDataSeria>* records, ArenaSLGUnit* target);
    void Update(float deltaTime) override { mTimeLine.Update(deltaTime); }
    bool IsComplete() const { return mTimeLine.IsComplete(); }
    void BreakInWithDispose() { mTimeLine.BreakInWithDispose(); }
    void Clear() { mTimeLine.Clear(); }
    void Dispose() override { mTimeLine.Dispose(); }

    UnitSkillBackboard mBackboard;
    Skill::SkillEventTimeLine mTimeLine;
};

}  // namespace ArenaSLG::FunComp::Func
