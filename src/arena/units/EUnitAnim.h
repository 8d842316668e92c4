#pragma once

namespace ArenaSLG {

// Clip index of a unit's baked animation; soldier, monster and hero models number their
// clips differently, so several names share a value.
enum class EUnitAnim : int {
    Idle = 0,
    Run = 1,
    Walk = 2,
    Attack = 3,
    Dead = 4,
    Victory = 5,
    Monster_Idle = 0,
    Monster_Attack = 1,
    Monster_Dead = 2,
    Monster_Walk = 3,
    Hero_Walk = 0,
    Hero_Attack = 1,
    Hero_Idle = 2,
    Hero_Run = 3,
    Hero_Dead = 4,
};

}  // namespace ArenaSLG
