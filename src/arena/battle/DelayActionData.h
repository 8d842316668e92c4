#pragma once
#include "arena/units/EUnitState.h"

namespace ArenaSLG {

// What a formation's staggered order does to the units it reaches.
struct DelayActionData {
    EUnitState ActionState = EUnitState::Idle;
};

}  // namespace ArenaSLG
