/*
 * Plays one skill's records on a formation's time line, with the backboard supplying Self and
 * Target to the events. The time line empties Target through the callback given in the
 * constructor.
 */
#include "arena/skills/FormationSkillComp.h"

#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/EnumFormationSkillEventDefine.h"

namespace ArenaSLG::Formation::Comp {

FormationSkillComp::FormationSkillComp() : mTimeLine([this] { mBackboard.SetTarget(nullptr); }) {}

void FormationSkillComp::Start(const std::vector<SkillEventDataSeria>* records, ArenaSLGFormation* target,
                               ArenaSLGFormation* self) {
    // Must come before SetTarget, because BeginSkill clears the target.
    mTimeLine.BeginSkill();
    mBackboard.SetTarget(target);
    // Held as a Ref and read anew for each record, since events started between two records can
    // run battle code.
    platform::engine::Ref<ArenaSLGFormation> selfRef(self);
    auto withoutHero = [selfRef](const SkillEventDataSeria& record) {
        if (record.eventId != static_cast<int>(EnumFormationSkillEventDefine::ScreenFightMask)) return false;
        ArenaSLGFormation* formation = selfRef.Get();
        return formation && formation->UnitData() && formation->UnitData()->heroId == 0;
    };
    mTimeLine.AddEvents(records, &mBackboard, withoutHero);
}

}  // namespace ArenaSLG::Formation::Comp
