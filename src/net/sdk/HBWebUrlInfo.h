#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// A page for the SDK's web view.
struct HBWebUrlInfo {
    Text url;
    bool toolBar = false;

    static constexpr auto Members() {
        return std::make_tuple(Member("url", &HBWebUrlInfo::url), Member("toolBar", &HBWebUrlInfo::toolBar));
    }
};

}  // namespace hbsdk
