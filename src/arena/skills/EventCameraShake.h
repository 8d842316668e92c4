#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventCameraShakeData.h"

namespace ArenaSLG::Skill::Event {

// Shakes the battle camera for the length of the record.
class EventCameraShake : public AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;

    EventCameraShakeData mEventData;
};

}  // namespace ArenaSLG::Skill::Event
