/*
 * Reads the record once at creation and hands the bullet to the backboard at the start.
 */
#include "arena/skills/EventCreatBullet.h"

#include "arena/skills/ISkillBackBoard.h"

namespace ArenaSLG::Formation::SkillEvent {

void EventCreatBullet::OnInit() { mValid = mEventData.Read(Data()); }

void EventCreatBullet::OnStart() {
    // A record without a usable offset fires nothing.
    if (mValid && Context()) Context()->AddBullet(mEventData);
}

}  // namespace ArenaSLG::Formation::SkillEvent
