#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "arena/battle/SlgBattleReportActionData.h"
#include "arena/battle/SlgBattleReportUnitData.h"

namespace ArenaSLG {

// The battle report the server computed. Records are shared: a rewritten report holds the
// same unit records as the one it came from.
struct SLGBattleReportS2CData {
    int winSide = 0;     // ETeam
    int reportType = 0;  // above 0: delayed start, transmitted units arrive by transmission
    std::vector<std::shared_ptr<SlgBattleReportUnitData>> units;
    // None when the report came without actions.
    std::optional<std::vector<std::shared_ptr<SlgBattleReportActionData>>> actions;
};

}  // namespace ArenaSLG
