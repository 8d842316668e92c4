/*
 * Groups the hero skill table by hero id into two parallel indexes, one of raw rows and one of
 * converted records. The first Instance call builds and fills them, and the getters then only look
 * up. The table must be loaded before that call, since a missing table leaves the indexes empty
 * and they are not filled again.
 */
#include "arena/skills/HeroSkillEventDataParse.h"

#include "arena/skills/HeroSkillEventDataConvert.h"
#include "core/tables/JsonDataManager.h"

namespace ArenaSLG::Formation::SkillEvent {

// Returns the pointer by reference so that Instance and ResetForTests work on the same one.
std::unique_ptr<HeroSkillEventDataParse>& HeroSkillEventDataParse::storage() {
    static std::unique_ptr<HeroSkillEventDataParse> instance;
    return instance;
}

HeroSkillEventDataParse& HeroSkillEventDataParse::Instance() {
    auto& instance = storage();
    if (!instance) {
        instance = std::make_unique<HeroSkillEventDataParse>();
        instance->Fill();
    }
    return *instance;
}

// Frees the lists too, so pointers obtained from the getters must not be kept across this call.
void HeroSkillEventDataParse::ResetForTests() { storage().reset(); }

void HeroSkillEventDataParse::Fill() {
    const auto table = JsonDataManager::HeroSkillData;
    if (!table) return;
    const int count = table->GetLength();
    for (int i = 0; i < count; ++i) {
        const HeroSkillEventDataSeria* row = table->GetDataFromIndex(i);
        if (!row) continue;
        // Both pushes happen for the same row, so position i in one hero's list matches position i
        // in the other.
        HeroSkillDict[row->heroid].push_back(*row);
        UniversalSkillDict[row->heroid].push_back(ConvertToUniversal(*row));
    }
}

const std::vector<HeroSkillEventDataSeria>* HeroSkillEventDataParse::GetHeroSkillsByHeroId(int heroId) const {
    auto it = HeroSkillDict.find(heroId);
    return it == HeroSkillDict.end() ? nullptr : &it->second;
}

const std::vector<SkillEventDataSeria>* HeroSkillEventDataParse::GetUniversalSkillsByHeroId(int heroId) const {
    auto it = UniversalSkillDict.find(heroId);
    return it == UniversalSkillDict.end() ? nullptr : &it->second;
}

}  // namespace ArenaSLG::Formation::SkillEvent
