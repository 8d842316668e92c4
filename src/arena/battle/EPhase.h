#pragma once

namespace ArenaSLG {

// The battle driver's phases, in the order they run.
enum class EPhase : int { Start = 0, Prepare = 1, Battle = 2, BattleFinish = 3, ShowResultPanel = 4 };

}  // namespace ArenaSLG
