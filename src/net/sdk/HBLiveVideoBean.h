#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// A voice change of the live video.
struct HBLiveVideoBean {
    Text voiceEnable;

    static constexpr auto Members() { return std::make_tuple(Member("voiceEnable", &HBLiveVideoBean::voiceEnable)); }
};

}  // namespace hbsdk
