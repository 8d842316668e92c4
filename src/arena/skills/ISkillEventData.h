#pragma once

namespace ArenaSLG::Skill {

// The timing of one skill event record.
class ISkillEventData {
public:
    virtual ~ISkillEventData() = default;
    virtual int StepId() const = 0;
    virtual int EventId() const = 0;
    virtual float StartTime() const = 0;
    virtual float EndTime() const = 0;
};

}  // namespace ArenaSLG::Skill
