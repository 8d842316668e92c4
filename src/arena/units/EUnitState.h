#pragma once

namespace ArenaSLG {

// What a formation or a unit is doing.
enum class EUnitState : int { Idle = 0, Prepare = 1, Move = 2, Attack = 3, Dead = 4, BattleFinish = 5 };

}  // namespace ArenaSLG
