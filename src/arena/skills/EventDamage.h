#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventDamageData.h"

namespace ArenaSLG::Formation::SkillEvent {

// Flashes the target formation's soldiers on a formation time line.
class EventDamage : public Skill::AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;

    EventDamageData mEventData;
};

}  // namespace ArenaSLG::Formation::SkillEvent
