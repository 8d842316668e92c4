#pragma once
#include "arena/skills/AbsSkillEventData.h"
#include "arena/skills/EnumSkillEventUIHeadHandleType.h"

namespace ArenaSLG::Formation::SkillEvent {

// How a head-marker record scales the hero's marker.
class EventUIHeadData : public AbsSkillEventData {
public:
    EnumSkillEventUIHeadHandleType UiHeadType = EnumSkillEventUIHeadHandleType::None;
};

}  // namespace ArenaSLG::Formation::SkillEvent
