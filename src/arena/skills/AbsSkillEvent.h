#pragma once
#include "arena/skills/EnumSkillState.h"
#include "arena/skills/ISkillEvent.h"

namespace ArenaSLG::Skill {

// The life of a skill event: created (OnInit), started at the record's start time (at once
// for a start time of 0), updated, completed at its end time, broken off or disposed. The
// record is the event's own copy: a skill built on the spot does not outlive its caller.
class AbsSkillEvent : public ISkillEvent {
public:
    ISkillBackBoard* Context() const override { return mContext; }
    const SkillEventDataSeria& Data() const override { return mData; }
    bool IsComplete() const override { return state == EnumSkillState::Complete; }
    void OnInit() override {}
    void OnStart() override {}
    void OnUpdate(float /*deltaTime*/) override {}
    void OnBreakIn() override {}
    void OnComplete() override {}
    void Dispose() override {}

    void Init(const SkillEventDataSeria& data, ISkillBackBoard* context);
    void Update(float deltaTime);
    void Start();
    void Complete();
    void BreakIn();

    ISkillBackBoard* mContext = nullptr;
    SkillEventDataSeria mData;
    EnumSkillState state = EnumSkillState::None;
    float mCurrentTimer = 0;
};

}  // namespace ArenaSLG::Skill
