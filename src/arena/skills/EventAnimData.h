/*
 * Carries an animation record's target, direction and clip name in a copy that the event may
 * change without touching the record.
 */
#pragma once
#include <string>

#include "arena/skills/AbsSkillEventData.h"
#include "arena/skills/EnumSkillEventDir.h"
#include "arena/skills/EnumSkillEventTarget.h"

namespace ArenaSLG::Skill::Event {

// The clip an animation record plays.
class EventAnimData : public Formation::SkillEvent::AbsSkillEventData {
public:
    EnumSkillEventTarget Target = EnumSkillEventTarget::None;
    EnumSkillEventDir Dir = EnumSkillEventDir::None;
    std::string AnimName;
};

}  // namespace ArenaSLG::Skill::Event
