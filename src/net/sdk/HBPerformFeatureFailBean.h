#pragma once
#include <tuple>

#include "net/sdk/HBFailBean.h"
#include "net/sdk/HBJson.h"

namespace hbsdk {

// The answer of a feature call that failed: which feature, with the failure's code and text.
struct HBPerformFeatureFailBean : HBFailBean {
    Text type;

    static constexpr auto Members() {
        return std::make_tuple(Member("type", &HBPerformFeatureFailBean::type), Member("code", &HBFailBean::code),
                               Member("msg", &HBFailBean::msg));
    }
};

}  // namespace hbsdk
