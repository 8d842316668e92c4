#pragma once
#include "arena/skills/AbsSkillEventData.h"

namespace ArenaSLG::Skill::Event {

// Which shake a camera-shake record asks for.
class EventCameraShakeData : public Formation::SkillEvent::AbsSkillEventData {
public:
    int ShakeId = 0;
};

}  // namespace ArenaSLG::Skill::Event
