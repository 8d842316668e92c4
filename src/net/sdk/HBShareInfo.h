#pragma once
#include <tuple>

#include "net/sdk/HBJson.h"
#include "net/sdk/HBSharePlatform.h"
#include "net/sdk/HBShareType.h"

namespace hbsdk {

// What the scripts share and where; the enumerations travel as their numbers.
struct HBShareInfo {
    HBShareType shareType{};
    HBSharePlatform sharePlatform{};
    Text title;
    Text describe;
    Text url;
    Text thumbLocalPath;
    Text imageLocalPath;
    Text wxAppId;
    Text wxUniversalLink;
    Text qqAppId;
    Text qqUniversalLink;
    Text serverId;
    Text roleId;

    static constexpr auto Members() {
        return std::make_tuple(
            Member("shareType", &HBShareInfo::shareType), Member("sharePlatform", &HBShareInfo::sharePlatform),
            Member("title", &HBShareInfo::title), Member("describe", &HBShareInfo::describe),
            Member("url", &HBShareInfo::url), Member("thumbLocalPath", &HBShareInfo::thumbLocalPath),
            Member("imageLocalPath", &HBShareInfo::imageLocalPath), Member("wxAppId", &HBShareInfo::wxAppId),
            Member("wxUniversalLink", &HBShareInfo::wxUniversalLink), Member("qqAppId", &HBShareInfo::qqAppId),
            Member("qqUniversalLink", &HBShareInfo::qqUniversalLink), Member("serverId", &HBShareInfo::serverId),
            Member("roleId", &HBShareInfo::roleId));
    }
};

}  // namespace hbsdk
