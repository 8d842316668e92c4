#pragma once
#include <cstddef>

// The event kinds shared by the host and the scripts.
enum class GlobalEventType : int {
    Test = 0,
    ArenaSLGSCsInit = 1,
    ArenaSLGBattleStart = 2,
    ArenaSLGFormationHP = 3,
    ArenaSLGHeroSkillFire = 4,
    ArenaSLGBattleSkip = 5,
    ArenaSLGBattleFinish = 6,
    ArenaSLGShowResult = 7,
    ArenaSLGHeroUIHeadHandle = 8,
    ArenaSLGHeroSkillFireOver = 9,
    ArenaSLGFightMaskShow = 10,
    ArenaSLGOnHeroDead = 11,
};

inline constexpr int kGlobalEventTypeCount = 12;

const char* GlobalEventTypeName(GlobalEventType type);

// Equality of the values; the hash is the value itself.
struct GlobalEventTypeComparer {
    size_t operator()(GlobalEventType t) const { return static_cast<size_t>(t); }
    bool operator()(GlobalEventType a, GlobalEventType b) const { return a == b; }
};
