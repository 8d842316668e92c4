#pragma once

namespace ArenaSLG {

// The two sides of a battle.
enum class ETeam : int { self = 1, Enemy = 2 };

}  // namespace ArenaSLG
