/*
 * Groups formation skill rows by skill id and answers lookups and skill lengths from that index.
 * GetInstance only creates the object, so Init has to run before lookups find anything.
 */
#include "arena/skills/SkillEventDataParse.h"

#include <algorithm>

#include "core/tables/JsonDataManager.h"

namespace ArenaSLG::Formation::SkillEvent {

std::unique_ptr<SkillEventDataParse>& SkillEventDataParse::storage() {
    static std::unique_ptr<SkillEventDataParse> instance;
    return instance;
}

SkillEventDataParse& SkillEventDataParse::GetInstance() {
    auto& instance = storage();
    if (!instance) instance = std::make_unique<SkillEventDataParse>();
    return *instance;
}

void SkillEventDataParse::ResetForTests() { storage().reset(); }

void SkillEventDataParse::Init() {
    // An empty index counts as not filled: after a missing or empty table, or after Dispose, the
    // next Init tries again.
    if (!mDict.empty()) return;
    const auto table = JsonDataManager::FormationSkillData;
    if (!table) return;
    const int count = table->GetLength();
    for (int i = 0; i < count; ++i) {
        if (const SkillEventDataSeria* row = table->GetDataFromIndex(i)) mDict[row->skillId].push_back(*row);
    }
}

const std::vector<SkillEventDataSeria>* SkillEventDataParse::GetConfigById(int skillId) const {
    auto it = mDict.find(skillId);
    return it == mDict.end() ? nullptr : &it->second;
}

float SkillEventDataParse::GetSkillTotalTimer(int skillId) const {
    float total = 0;
    // Rows ending at 1.2 and 0.8 give 1.2, whatever their order; an unknown skill gives 0.
    if (const auto* rows = GetConfigById(skillId))
        for (const auto& row : *rows) total = std::max(total, row.endTime);
    return total;
}

// Ends the life of the lists GetConfigById handed out.
void SkillEventDataParse::Dispose() { mDict.clear(); }

}  // namespace ArenaSLG::Formation::SkillEvent
