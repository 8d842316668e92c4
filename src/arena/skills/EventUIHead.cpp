/*
 * Sends the head marker's scale for Self's unit as a global event when the record starts.
 */
#include "arena/skills/EventUIHead.h"

#include "arena/skills/ISkillBackBoard.h"
#include "core/events/GlobalEventManager.h"

namespace ArenaSLG::Formation::SkillEvent {

void EventUIHead::OnInit() {
    mEventData.SetBaseData(Data());
    mEventData.UiHeadType = static_cast<EnumSkillEventUIHeadHandleType>(Data().uiHeadType);
    // The other types keep the field's initial scale.
    if (mEventData.UiHeadType == EnumSkillEventUIHeadHandleType::Scale_01) mChangeScale = 1.2f;
}

void EventUIHead::OnStart() { SendScale(mChangeScale); }

void EventUIHead::SendScale(float scale) const {
    // Without a context the event still goes out, with unit id 0.
    const int64_t unitId = Context() ? Context()->GetSelfUnitId() : 0;
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGHeroUIHeadHandle, EventArg(unitId), EventArg(scale));
}

}  // namespace ArenaSLG::Formation::SkillEvent
