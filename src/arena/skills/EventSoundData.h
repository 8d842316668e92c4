#pragma once
#include "arena/skills/AbsSkillEventData.h"
#include "arena/skills/EnumSkillEventTarget.h"
#include "platform/engine/math/MathTypes.h"

namespace ArenaSLG::Skill::Event {

// The sound of a sound record and whom it follows.
class EventSoundData : public Formation::SkillEvent::AbsSkillEventData {
public:
    EnumSkillEventTarget Target = EnumSkillEventTarget::None;
    platform::engine::Vector3 Offset{0, 0, 0};
    int SoundId = 0;
};

}  // namespace ArenaSLG::Skill::Event
