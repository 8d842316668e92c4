#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "arena/skills/AbsSkillEvent.h"
#include "core/tables/SkillEventDataSeria.h"

namespace ArenaSLG::Skill {

class ISkillBackBoard;

// The time line both skill components play: one skill at a time, its events made from the
// records, advanced together, ended, broken off or disposed. Events may call back into the
// battle (and the scripts) while they run; a time line started again or disposed from inside
// one of its own events stops walking the events it had.
class SkillEventTimeLine {
public:
    using Skip = std::function<bool(const SkillEventDataSeria&)>;
    using ClearTarget = std::function<void()>;

    explicit SkillEventTimeLine(ClearTarget clearTarget) : clearTarget_(std::move(clearTarget)) {}

    // A new skill: breaks off what runs and clears the time line (and the target).
    void BeginSkill();
    // Makes the events of the records the skip rule keeps (a missing list is an empty one) on
    // the backboard, starting those due at 0 at once.
    void AddEvents(const std::vector<SkillEventDataSeria>* records, ISkillBackBoard* backboard, const Skip& skip);
    // Disposes once the end is reached; otherwise advances the running time and every event.
    void Update(float deltaTime);
    bool IsComplete() const { return mRunningTimer >= mEndTimer; }
    // Unfinished events are broken off, then all are disposed.
    void BreakInWithDispose();
    void Clear();
    // Every event disposed (no break-in, no completion).
    void Dispose();

    std::vector<std::shared_ptr<AbsSkillEvent>> mEventList;
    float mRunningTimer = 0;
    float mEndTimer = 0;

private:
    // Takes the list away before its events are told, so nothing they cause can change it
    // under the walk.
    std::vector<std::shared_ptr<AbsSkillEvent>> TakeEvents();

    ClearTarget clearTarget_;
    uint64_t generation_ = 0;
};

}  // namespace ArenaSLG::Skill
