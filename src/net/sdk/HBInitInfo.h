#pragma once
#include <memory>
#include <tuple>

#include "net/sdk/HBJson.h"
#include "net/sdk/HBLocaleInfo.h"

namespace hbsdk {

// The SDK's start-up settings (the host never makes one; the type completes the interface).
struct HBInitInfo {
    Text gid;
    Text appKey;
    std::shared_ptr<HBLocaleInfo> localInfo;

    static constexpr auto Members() {
        return std::make_tuple(Member("gid", &HBInitInfo::gid), Member("appKey", &HBInitInfo::appKey),
                               Member("localInfo", &HBInitInfo::localInfo));
    }
};

}  // namespace hbsdk
