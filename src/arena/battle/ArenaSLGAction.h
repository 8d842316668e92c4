#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

#include "arena/battle/EActionType.h"

namespace ArenaSLG {

// One client action of the time line, built by the driver from a report action and read by
// the formations. Times are seconds once the time line is built.
struct ArenaSLGAction {
    int64_t UnitId = 0;
    EActionType ActionType = EActionType::Move;
    int ActionTime = 0;  // report time in ms: the key of its time-line bucket
    float StartTime = 0;
    float LastTime = 0;
    glm::ivec2 StartCoord{0, 0};
    glm::ivec2 EndCoord{0, 0};
    int64_t TargetUnitId = 0;
    int64_t TargetHarm = 0;
    double HeroSkillDamagePct = 0;
    bool IsBilling = false;  // the target has applied the damage to its authoritative hit points
};

}  // namespace ArenaSLG
