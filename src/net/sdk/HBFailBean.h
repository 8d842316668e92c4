/*
 * Two texts, unset until read by HBJson, which also takes a numeric code: 5 becomes "5".
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The SDK's failure answer.
struct HBFailBean {
    Text code;
    Text msg;

    static constexpr auto Members() {
        return std::make_tuple(Member("code", &HBFailBean::code), Member("msg", &HBFailBean::msg));
    }
};

}  // namespace hbsdk
