#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/tables/HeroSkillEventDataSeria.h"
#include "core/tables/SkillEventDataSeria.h"

namespace ArenaSLG::Formation::SkillEvent {

// Hero skills grouped by hero id, as read and as converted to formation records. Filled once,
// on first use, from the hero skill table; never rebuilt during a run.
class HeroSkillEventDataParse {
public:
    static HeroSkillEventDataParse& Instance();

    // The lists are the index's own, shared with every caller; nullptr for an unknown hero.
    const std::vector<HeroSkillEventDataSeria>* GetHeroSkillsByHeroId(int heroId) const;
    const std::vector<SkillEventDataSeria>* GetUniversalSkillsByHeroId(int heroId) const;

    std::map<int, std::vector<HeroSkillEventDataSeria>> HeroSkillDict;
    std::map<int, std::vector<SkillEventDataSeria>> UniversalSkillDict;

    // Tests only: the next Instance() groups the table again.
    static void ResetForTests();

private:
    void Fill();
    static std::unique_ptr<HeroSkillEventDataParse>& storage();
};

}  // namespace ArenaSLG::Formation::SkillEvent
