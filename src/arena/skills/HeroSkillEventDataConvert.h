#pragma once
#include "core/tables/HeroSkillEventDataSeria.h"
#include "core/tables/SkillEventDataSeria.h"

namespace ArenaSLG::Formation::SkillEvent {

// The hero row in formation-record form (the hero row's own ConvertToUniversal; the row type
// lives with the tables and cannot see the arena). Step 0, skill 0, direction Root, zero
// offset; a body effect aimed at the target becomes a bullet named by the path's bare file name.
SkillEventDataSeria ConvertToUniversal(const HeroSkillEventDataSeria& hero);

}  // namespace ArenaSLG::Formation::SkillEvent
