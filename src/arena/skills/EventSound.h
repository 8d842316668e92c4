#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventSoundData.h"

namespace ArenaSLG::Skill::Event {

// Plays a sound at Self or Target until the record ends or the skill is disposed.
class EventSound : public AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;
    void OnComplete() override { StopSound(); }
    void Dispose() override { StopSound(); }

    EventSoundData mEventData;
    unsigned int playSoundId = 0;
    bool mValid = false;

private:
    void StopSound();
};

}  // namespace ArenaSLG::Skill::Event
