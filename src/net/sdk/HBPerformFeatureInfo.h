#pragma once
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// A call of one of the SDK's extension features, named by `type`.
struct HBPerformFeatureInfo {
    static constexpr const char* TYPE_SHOW_TRANSPARENT_WEB_DIALOG = "showTransparentWebDialog";
    static constexpr const char* TYPE_RESTART = "restart";
    static constexpr const char* TYPE_SHARE = "share";
    static constexpr const char* TYPE_SHOW_GAME_BEHAVIOR = "gameBehavior";
    static constexpr const char* TYPE_QUERY_BIND_ACCOUNTS_INFO = "remote_1";

    Text type;
    Text data;

    static constexpr auto Members() {
        return std::make_tuple(Member("type", &HBPerformFeatureInfo::type),
                               Member("data", &HBPerformFeatureInfo::data));
    }
};

}  // namespace hbsdk
