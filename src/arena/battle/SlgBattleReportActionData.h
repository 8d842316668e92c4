#pragma once
#include <cstdint>

namespace ArenaSLG {

// One action of a battle report; times in milliseconds from the start of the battle phase.
struct SlgBattleReportActionData {
    int64_t unitId = 0;
    int type = 0;  // EActionType
    int time = 0;
    int currentX = 0;
    int currentY = 0;
    int sourceX = 0;
    int sourceY = 0;
    int32_t targetUnitId = 0;
    int64_t targetHarm = 0;
    int64_t targetDeadAmount = 0;
    double heroSkillDamagePct = 0;

    // Damage for a target of that unit type: hit points of a monster, soldiers of a block.
    int64_t GetHurtValue(int unitType) const { return unitType != 0 ? targetHarm : targetDeadAmount; }
};

}  // namespace ArenaSLG
