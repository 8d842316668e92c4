/*
 * Fills the effect data from a skill record.
 */
#include "arena/skills/EventBodyEffectData.h"

namespace ArenaSLG::Formation::SkillEvent {

bool EventBodyEffectData::Read(const SkillEventDataSeria& record) {
    SetBaseData(record);
    TargetType = static_cast<EnumSkillEventTarget>(record.targetType);
    EffectResPath = record.effectResPath;
    Dir = static_cast<EnumSkillEventDir>(record.dir);
    // Read last: on false the other fields are already set, so callers have to keep the result.
    return ReadOffset(record, Offset);
}

}  // namespace ArenaSLG::Formation::SkillEvent
