#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The answer of a feature call that succeeded.
struct HBPerformFeatureSuccessBean {
    Text type;
    Text data;

    static constexpr auto Members() {
        return std::make_tuple(Member("type", &HBPerformFeatureSuccessBean::type),
                               Member("data", &HBPerformFeatureSuccessBean::data));
    }
};

}  // namespace hbsdk
