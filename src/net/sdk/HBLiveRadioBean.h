#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// A voice change of the live radio.
struct HBLiveRadioBean {
    Text voiceEnable;

    static constexpr auto Members() { return std::make_tuple(Member("voiceEnable", &HBLiveRadioBean::voiceEnable)); }
};

}  // namespace hbsdk
