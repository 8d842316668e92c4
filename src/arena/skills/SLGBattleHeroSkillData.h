#pragma once
#include <cstdint>
#include <vector>

namespace ArenaSLG {

// When a hero releases its skills: each entry is seconds after the previous one.
struct SLGBattleHeroSkillData {
    int64_t UnitId = 0;
    int HeroId = 0;
    std::vector<float> SkillReleaseTime;
};

}  // namespace ArenaSLG
