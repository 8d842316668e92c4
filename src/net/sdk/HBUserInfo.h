#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The SDK's logged-in user.
struct HBUserInfo {
    Text userId;
    Text loginType;

    static constexpr auto Members() {
        return std::make_tuple(Member("userId", &HBUserInfo::userId), Member("loginType", &HBUserInfo::loginType));
    }
};

}  // namespace hbsdk
