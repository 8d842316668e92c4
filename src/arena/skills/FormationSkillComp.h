#pragma once
#include <vector>

#include "arena/formation/FormationCompDefine.h"
#include "arena/skills/FormationBackboard.h"
#include "arena/skills/SkillEventTimeLine.h"
#include "arena/units/IUnitComp.h"
#include "arena/units/IUnitUpdateTicker.h"

namespace ArenaSLG::Formation::Comp {

// A formation's skill time line (hero-skill attacks, the death shake), advanced twice per
// frame with the formation's components.
class FormationSkillComp : public ArenaSLG::Comp::IUnitComp, public ArenaSLG::Comp::IUnitUpdateTicker {
public:
    FormationSkillComp();

    int CompName() const override { return FormationCompDefine::SkillCompName; }
    void Init(ArenaSLGFormation* formation) { mBackboard.SetSelf(formation); }
    // A screen fight mask is left out for a self formation whose report unit has no hero.
    void Start(const std::vector<SkillEventDataSeria>* records, ArenaSLGFormation* target, ArenaSLGFormation* self);
    void Update(float deltaTime) override { mTimeLine.Update(deltaTime); }
    bool IsComplete() const { return mTimeLine.IsComplete(); }
    void BreakInWithDispose() { mTimeLine.BreakInWithDispose(); }
    void Clear() { mTimeLine.Clear(); }
    void Dispose() override { mTimeLine.Dispose(); }

    FormationBackboard mBackboard;
    Skill::SkillEventTimeLine mTimeLine;
};

}  // namespace ArenaSLG::Formation::Comp
