#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventUIHeadData.h"

namespace ArenaSLG::Formation::SkillEvent {

// Scales the hero's head marker in the scripts while the record runs.
class EventUIHead : public Skill::AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;
    void OnBreakIn() override { SendScale(mDefaultScale); }
    void OnComplete() override { SendScale(mDefaultScale); }

    EventUIHeadData mEventData;
    float mDefaultScale = 1;
    float mChangeScale = 1;

private:
    void SendScale(float scale) const;
};

}  // namespace ArenaSLG::Formation::SkillEvent
