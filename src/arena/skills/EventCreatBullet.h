#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventBodyEffectData.h"

namespace ArenaSLG::Formation::SkillEvent {

// Fires a skill bullet from Self at Target (unit time lines only).
class EventCreatBullet : public Skill::AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;

    EventBodyEffectData mEventData;
    bool mValid = false;
};

}  // namespace ArenaSLG::Formation::SkillEvent
