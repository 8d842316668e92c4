#pragma once

namespace ArenaSLG {

// Soldier kind of a report unit; selects its timing row, template and unit component.
enum class ESolider : int { None = 0, Warrior = 1, Cavalry = 2, Archer = 3, Ballista = 4, Boss = 5, Hero = 6 };

}  // namespace ArenaSLG
