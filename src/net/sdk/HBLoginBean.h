#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The SDK's login answer; the token is a secret and never logged.
struct HBLoginBean {
    Text token;

    static constexpr auto Members() { return std::make_tuple(Member("token", &HBLoginBean::token)); }
};

}  // namespace hbsdk
