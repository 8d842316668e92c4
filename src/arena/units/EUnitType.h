#pragma once

namespace ArenaSLG {

// What a report unit is: a soldier block, a monster or one of the monster kinds.
enum class EUnitType : int { Solider = 0, Monster = 1, MonsterBoss = 11, MonsterSoldier = 12 };

}  // namespace ArenaSLG
