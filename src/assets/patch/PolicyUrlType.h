#pragma once

namespace KDV::Asset {

// Which strategy server a build talks to; values below 100 are test servers.
enum class PolicyUrlType : int {
    Comp_Wifi = 0,
    Sand_GN = 1,
    Sand_HW = 2,
    Prod_GN = 100,
    Prod_HW = 101,
};

}  // namespace KDV::Asset
