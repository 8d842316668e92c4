/*
 * Turns an event kind into a printable name by using its value as a table index.
 */
#include "core/events/GlobalEventType.h"

namespace {
// Entries must stay in the order of the enum's values: 7 gives "ArenaSLGShowResult".
constexpr const char* kNames[kGlobalEventTypeCount] = {
    "Test",
    "ArenaSLGSCsInit",
    "ArenaSLGBattleStart",
    "ArenaSLGFormationHP",
    "ArenaSLGHeroSkillFire",
    "ArenaSLGBattleSkip",
    "ArenaSLGBattleFinish",
    "ArenaSLGShowResult",
    "ArenaSLGHeroUIHeadHandle",
    "ArenaSLGHeroSkillFireOver",
    "ArenaSLGFightMaskShow",
    "ArenaSLGOnHeroDead",
};
}  // namespace

const char* GlobalEventTypeName(GlobalEventType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kGlobalEventTypeCount ? kNames[v] : "Unknown";
}
