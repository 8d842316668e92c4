/*
 * Holds one text that HBJson reads and writes as iconUrl; it starts as an empty text, not null.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The age-rating icon's address.
struct HBAgeAppropriateIconBean {
    Text iconUrl = std::string();

    static constexpr auto Members() { return std::make_tuple(Member("iconUrl", &HBAgeAppropriateIconBean::iconUrl)); }
};

}  // namespace hbsdk
