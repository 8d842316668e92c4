/*
 * Reads the record once at creation and hands the effect to the backboard at the start.
 */
#include "arena/skills/EventBodyEffect.h"

#include "arena/skills/ISkillBackBoard.h"

namespace ArenaSLG::Formation::SkillEvent {

void EventBodyEffect::OnInit() { mValid = mEventData.Read(Data()); }

void EventBodyEffect::OnStart() {
    // A record without a usable offset shows nothing.
    if (mValid && Context()) Context()->AddEffect(mEventData, nullptr);
}

}  // namespace ArenaSLG::Formation::SkillEvent
