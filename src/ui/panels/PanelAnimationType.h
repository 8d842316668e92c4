#pragma once
#include <cstdint>

namespace KDV::UI {

// Entering and exiting animation of a panel.
enum class PanelAnimationType : int32_t {
    Default = 0,
    ScaleAndAlpha = 1,
    ScaleAndAlpha_Reverse = 2,
    ScaleAndAlphaBounce = 3,
    Alpha = 4,
    ScaleAndAlpha_Popup = 5,
    None = 6,
};

}  // namespace KDV::UI
