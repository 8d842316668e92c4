#pragma once
#include "arena/skills/ISkillEventData.h"
#include "core/tables/SkillEventDataSeria.h"
#include "platform/engine/math/MathTypes.h"

namespace ArenaSLG::Formation::SkillEvent {

// An event's own copy of its record's timing; each event kind's data adds its fields.
class AbsSkillEventData : public Skill::ISkillEventData {
public:
    int StepId() const override { return mStepId; }
    int EventId() const override { return mEventId; }
    float StartTime() const override { return mStartTime; }
    float EndTime() const override { return mEndTimer; }
    void SetStepId(int value) { mStepId = value; }
    void SetEventId(int value) { mEventId = value; }
    void SetStartTime(float value) { mStartTime = value; }
    void SetEndTime(float value) { mEndTimer = value; }
    float intervalTimer() const { return mEndTimer - mStartTime; }

    // Step and times from the record; the event id stays as it is.
    void SetBaseData(const SkillEventDataSeria& record) {
        mStepId = record.stepId;
        mStartTime = record.startTime;
        mEndTimer = record.endTime;
    }

    // The record's three offset numbers as a vector; false, with an error line naming the
    // record, when it has fewer than three.
    static bool ReadOffset(const SkillEventDataSeria& record, platform::engine::Vector3& offset);

private:
    int mStepId = 0;
    int mEventId = 0;
    float mStartTime = 0;
    float mEndTimer = 0;
};

}  // namespace ArenaSLG::Formation::SkillEvent
