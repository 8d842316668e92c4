/*
 * Turns a record's offset list into a vector and reports the record when the list is too short.
 */
#include "arena/skills/AbsSkillEventData.h"

#include <string>

#include "core/Debuger.h"

namespace ArenaSLG::Formation::SkillEvent {

bool AbsSkillEventData::ReadOffset(const SkillEventDataSeria& record, platform::engine::Vector3& offset) {
    // On failure the caller's offset stays as it was; entries past the third are ignored, so {1,
    // 2, 3, 4} gives (1, 2, 3).
    if (record.offset.size() < 3) {
        Debuger::LogError("skill record " + std::to_string(record.id) + " (skill " + std::to_string(record.skillId) +
                          ", step " + std::to_string(record.stepId) + "): offset needs three entries, has " +
                          std::to_string(record.offset.size()));
        return false;
    }
    offset = {static_cast<float>(record.offset[0]), static_cast<float>(record.offset[1]),
              static_cast<float>(record.offset[2])};
    return true;
}

}  // namespace ArenaSLG::Formation::SkillEvent
