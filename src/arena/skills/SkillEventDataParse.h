#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/tables/SkillEventDataSeria.h"

namespace ArenaSLG::Formation::SkillEvent {

// Formation and boss skills grouped by skill id, from the formation skill table. Filled by the
// first Init that finds the table filled; later changes of the table are not followed.
class SkillEventDataParse {
public:
    static SkillEventDataParse& GetInstance();

    // Groups the table's rows in file order; nothing when the index already holds a skill.
    void Init();
    // The skill's rows in file order, shared with every caller; nullptr for an unknown skill.
    const std::vector<SkillEventDataSeria>* GetConfigById(int skillId) const;
    // The largest end time of the skill's rows, never below 0.
    float GetSkillTotalTimer(int skillId) const;
    void Dispose();

    std::map<int, std::vector<SkillEventDataSeria>> mDict;

    // Tests only: a fresh, empty index.
    static void ResetForTests();

private:
    static std::unique_ptr<SkillEventDataParse>& storage();
};

}  // namespace ArenaSLG::Formation::SkillEvent
