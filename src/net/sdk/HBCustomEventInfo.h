#pragma once
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// A custom analytics event; `eventParams` is a JSON object of any values (null when unset).
struct HBCustomEventInfo {
    Text eventName;
    Text eventDescribe;
    HBJson::Json eventParams;

    static constexpr auto Members() {
        return std::make_tuple(Member("eventName", &HBCustomEventInfo::eventName),
                               Member("eventDescribe", &HBCustomEventInfo::eventDescribe),
                               Member("eventParams", &HBCustomEventInfo::eventParams));
    }
};

}  // namespace hbsdk
