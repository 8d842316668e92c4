#pragma once
#include "arena/skills/AbsSkillEventData.h"
#include "arena/skills/EnumSkillEventTarget.h"

namespace ArenaSLG::Formation::SkillEvent {

// Whom a damage record flashes.
class EventDamageData : public AbsSkillEventData {
public:
    EnumSkillEventTarget Target = EnumSkillEventTarget::None;
};

}  // namespace ArenaSLG::Formation::SkillEvent
