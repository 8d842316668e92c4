/*
 * Copies the clip and its timing from the record and asks the backboard to play it at the start.
 */
#include "arena/skills/EventAnim.h"

#include "arena/skills/ISkillBackBoard.h"

namespace ArenaSLG::Skill::Event {

void EventAnim::OnInit() {
    mEventData.SetBaseData(Data());
    mEventData.Target = static_cast<EnumSkillEventTarget>(Data().targetType);
    mEventData.Dir = static_cast<EnumSkillEventDir>(Data().dir);
    mEventData.AnimName = Data().animName;
}

void EventAnim::OnStart() {
    if (Context()) Context()->PlayAnim(mEventData);
}

void EventAnim::OnBreakIn() {
    // Replaces the clip name in the event's data only; target, direction and times go out
    // unchanged.
    mEventData.AnimName = "Idle";
    if (Context()) Context()->PlayAnim(mEventData);
}

}  // namespace ArenaSLG::Skill::Event
