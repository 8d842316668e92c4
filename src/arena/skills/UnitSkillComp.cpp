/*
 * Plays skill records on a single unit, joining a time line to a backboard whose Target the time
 * line empties through the constructor's callback.
 */
#include "arena/skills/UnitSkillComp.h"

#include "arena/units/ArenaSLGUnit.h"

namespace ArenaSLG::FunComp::Func {

UnitSkillComp::UnitSkillComp() : mTimeLine([this] { mBackboard.SetTarget(nullptr); }) {}

void UnitSkillComp::Init(IUnitCompHost* unit) {
    AbsFunComp::Init(unit);
    mBackboard.SetSelf(dynamic_cast<ArenaSLGUnit*>(unit));
}

void UnitSkillComp::Start(const std::vector<SkillEventDataSeria>* records, ArenaSLGUnit* target) {
    mTimeLine.BeginSkill();
    // Set after BeginSkill, which clears the target, and before AddEvents, which may start events
    // at once.
    mBackboard.SetTarget(target);
    mTimeLine.AddEvents(records, &mBackboard, nullptr);
}

}  // namespace ArenaSLG::FunComp::Func
