#pragma once

namespace ArenaSLG {

// Timing of one soldier type, in milliseconds.
struct ArmyTypeAttrItemData {
    int ID = 0;
    int AttackCD = 0;
    int MoveCD = 0;
};

}  // namespace ArenaSLG
