#pragma once
#include <memory>

#include "arena/skills/AbsSkillEvent.h"

namespace ArenaSLG::Formation::SkillEvent {

// Makes the event of a record's kind.
class SkillEventFactory {
public:
    // nullptr for a kind without an event (camera moves and unknown kinds).
    static std::shared_ptr<Skill::AbsSkillEvent> CreateSkillEvent(int eventId);
};

}  // namespace ArenaSLG::Formation::SkillEvent
