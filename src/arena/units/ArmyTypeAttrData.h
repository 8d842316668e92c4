#pragma once
#include <memory>
#include <vector>

#include "arena/units/ArmyTypeAttrItemData.h"

namespace ArenaSLG {

// The army timing table: the row of soldier type t is datas[t - 1].
struct ArmyTypeAttrData {
    std::vector<std::shared_ptr<ArmyTypeAttrItemData>> datas;

    // The row of a soldier type, or nullptr when the table has none for it.
    const ArmyTypeAttrItemData* RowOf(int soldierType) const {
        if (soldierType < 1 || static_cast<size_t>(soldierType) > datas.size()) return nullptr;
        return datas[static_cast<size_t>(soldierType - 1)].get();
    }
};

}  // namespace ArenaSLG
