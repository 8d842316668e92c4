/*
 * Request record that HBJson writes with appleId first, as null while unset, then inApp as a bool.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// An in-app review request.
struct HBAppReviewInfo {
    Text appleId;
    bool inApp = false;

    static constexpr auto Members() {
        return std::make_tuple(Member("appleId", &HBAppReviewInfo::appleId), Member("inApp", &HBAppReviewInfo::inApp));
    }
};

}  // namespace hbsdk
