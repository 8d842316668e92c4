#pragma once
#include <string>

#include "arena/skills/AbsSkillEventData.h"
#include "arena/skills/EnumSkillEventDir.h"
#include "arena/skills/EnumSkillEventTarget.h"
#include "platform/engine/math/MathTypes.h"

namespace ArenaSLG::Formation::SkillEvent {

// What an effect, a fight mask or a skill bullet shows, and where.
class EventBodyEffectData : public AbsSkillEventData {
public:
    EnumSkillEventTarget TargetType = EnumSkillEventTarget::None;
    std::string EffectResPath;
    EnumSkillEventDir Dir = EnumSkillEventDir::None;
    platform::engine::Vector3 Offset{0, 0, 0};

    // From the record; false (with an error line) for a record whose offset is no triple.
    bool Read(const SkillEventDataSeria& record);
};

}  // namespace ArenaSLG::Formation::SkillEvent
