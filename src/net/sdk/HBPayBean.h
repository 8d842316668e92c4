/*
 * Carries the two optional texts of a payment answer and lists both under their own names for
 * JSON.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The SDK's payment answer.
struct HBPayBean {
    Text moid;
    Text dext;

    static constexpr auto Members() {
        return std::make_tuple(Member("moid", &HBPayBean::moid), Member("dext", &HBPayBean::dext));
    }
};

}  // namespace hbsdk
