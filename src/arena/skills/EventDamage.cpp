/*
 * Adds the hurt effect to the target formation when the record starts.
 */
#include "arena/skills/EventDamage.h"

#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/FormationBackboard.h"

namespace ArenaSLG::Formation::SkillEvent {

void EventDamage::OnInit() {
    mEventData.SetBaseData(Data());
    mEventData.Target = static_cast<EnumSkillEventTarget>(Data().targetType);
}

void EventDamage::OnStart() {
    // Records addressed to Self or to nobody do nothing.
    if (mEventData.Target != EnumSkillEventTarget::Target) return;
    // A board of another kind gives null here, and the event passes without effect.
    auto* board = dynamic_cast<Comp::FormationBackboard*>(Context());
    if (!board) return;
    if (ArenaSLGFormation* target = board->Target()) target->AddHurtEffect();
}

}  // namespace ArenaSLG::Formation::SkillEvent
