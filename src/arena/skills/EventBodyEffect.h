#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventBodyEffectData.h"

namespace ArenaSLG::Formation::SkillEvent {

// An effect at Self or Target for the length of the record.
class EventBodyEffect : public Skill::AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;

    EventBodyEffectData mEventData;
    bool mValid = false;
};

}  // namespace ArenaSLG::Formation::SkillEvent
