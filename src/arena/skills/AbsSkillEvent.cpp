/*
 * Runs an event's clock and calls its hooks as the record's start and end times pass. Init has to
 * come first; Update then carries the state from waiting to running to complete.
 */
#include "arena/skills/AbsSkillEvent.h"

#include <cmath>
#include <limits>

namespace ArenaSLG::Skill {

void AbsSkillEvent::Init(const SkillEventDataSeria& data, ISkillBackBoard* context) {
    mContext = context;
    mData = data;
    state = EnumSkillState::Start;
    mCurrentTimer = 0;
    // The record is copied before this hook because the kinds read it through Data() here.
    OnInit();
    // True for a start time of exactly 0 only; such an event starts without waiting for an Update.
    if (std::fabs(mData.startTime) < std::numeric_limits<float>::denorm_min()) Start();
}

void AbsSkillEvent::Update(float deltaTime) {
    if (state == EnumSkillState::Complete) return;
    mCurrentTimer += deltaTime;
    if (state == EnumSkillState::Start) {
        if (mCurrentTimer >= mData.startTime) Start();
        // The starting call ends here, so even a record whose end time has passed completes no
        // earlier than the next Update.
        return;
    }
    if (state == EnumSkillState::Update) {
        OnUpdate(deltaTime);
        if (mCurrentTimer >= mData.endTime) Complete();
    }
}

void AbsSkillEvent::Start() {
    state = EnumSkillState::Update;
    OnStart();
}

void AbsSkillEvent::Complete() {
    state = EnumSkillState::Complete;
    OnComplete();
}

void AbsSkillEvent::BreakIn() {
    if (state != EnumSkillState::Complete) OnBreakIn();
}

}  // namespace ArenaSLG::Skill
