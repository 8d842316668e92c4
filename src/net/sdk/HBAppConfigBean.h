/*
 * Three texts that HBJson fills from the getAppConfig answer; a member missing there stays an
 * empty text, while a JSON null makes it unset.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The app configuration the SDK holds.
struct HBAppConfigBean {
    Text gameId = std::string();
    Text partnerId = std::string();
    Text refer = std::string();

    static constexpr auto Members() {
        return std::make_tuple(Member("gameId", &HBAppConfigBean::gameId),
                               Member("partnerId", &HBAppConfigBean::partnerId),
                               Member("refer", &HBAppConfigBean::refer));
    }
};

}  // namespace hbsdk
