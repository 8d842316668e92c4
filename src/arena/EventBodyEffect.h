#pragma once
#include "arena/AbsSkillEvent.h"
#include "arena/EventBodyEffectData.h"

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
