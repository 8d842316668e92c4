#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "arena/battle/SLGBattleReportS2CData.h"
#include "arena/battle/TimeUnitData.h"
#include "arena/skills/SLGBattleHeroSkillData.h"
#include "arena/units/ArmyTypeAttrData.h"

namespace ArenaSLG {

// The battle's time line, built from a report without touching the scene: client actions per
// unit, merged moves, buckets by millisecond sorted by time, the finish time and the heroes'
// skill release times.
class ArenaSLGTimeLine {
public:
    struct Input {
        const SLGBattleReportS2CData* report = nullptr;
        const ArmyTypeAttrData* army = nullptr;
        // Whether the driver made a formation for the unit (a unit without one has no duration).
        std::function<bool(int64_t unitId)> hasFormation;
        float unitAddTime = 2.5f;
        // Release records already known (the result starts from them).
        std::map<int, std::shared_ptr<SLGBattleHeroSkillData>> heroSkills;
    };
    struct Result {
        std::vector<TimeUnitData> buckets;  // sorted by Time
        float finishTime = 0;
        float showResultTime = 0;
        std::map<int, std::shared_ptr<SLGBattleHeroSkillData>> heroSkills;
    };

    // Throws ArenaSLGError when the report has no action list or an action's unit needs an
    // army row the table lacks.
    static Result Build(const Input& input);

    // The unit's actions with each run of moves merged into its first move.
    static void MergeMoves(std::vector<std::shared_ptr<ArenaSLGAction>>& actions);
};

}  // namespace ArenaSLG
