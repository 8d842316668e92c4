#pragma once
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventBodyEffectData.h"

namespace ArenaSLG::Formation::SkillEvent {

// The screen fight mask: the effect and the hero on the skill layer, the skill camera in
// front, the mask shown in the scripts; all undone when the record ends.
class EventScreenFightMask : public Skill::AbsSkillEvent {
public:
    void OnInit() override;
    void OnStart() override;
    // A mask broken off, completed or disposed while shown is taken down: hero layer,
    // skill camera depth and the scripts' mask go back.
    void OnBreakIn() override { Restore(); }
    void OnComplete() override { Restore(); }
    void Dispose() override { Restore(); }

    static constexpr const char* kSkillLayer = "SlgSkill";
    static constexpr const char* kDefaultLayer = "Default";
    static constexpr float kSkillCameraDepth = 6;
    static constexpr float kSkillCameraRestDepth = 1;

    EventBodyEffectData mEventData;
    bool mValid = false;
    bool mShown = false;

private:
    void Restore();
};

}  // namespace ArenaSLG::Formation::SkillEvent
