#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventAnimData.h"

namespace ArenaSLG::Skill::Event {

// Plays a named clip on Self (unit time lines only).
class EventAnim : public AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;
    // Back to idle.
    void OnBreakIn() override;

    EventAnimData mEventData;
};

}  // namespace ArenaSLG::Skill::Event
