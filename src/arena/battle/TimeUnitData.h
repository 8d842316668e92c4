#pragma once
#include <memory>
#include <vector>

#include "arena/battle/ArenaSLGAction.h"

namespace ArenaSLG {

// One bucket of the time line: the actions of one report millisecond, due at Time seconds.
struct TimeUnitData {
    float Time = 0;
    std::vector<std::shared_ptr<ArenaSLGAction>> Actions;
};

}  // namespace ArenaSLG
