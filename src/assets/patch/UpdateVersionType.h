#pragma once

namespace KDV::Asset {

// The update policy of a strategy answer (PolicyData::app_update_policy).
enum class UpdateVersionType : int {
    NoUpdate = 0,
    NeedUpdateAsset = 1,
    RecommendUpdateApp = 2,
    NeedUpdateApp = 3,
};

}  // namespace KDV::Asset
