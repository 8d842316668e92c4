#pragma once
#include <cstdint>

namespace KDV::UI {

// Backdrop kind of a pop-up panel.
enum class BlurType : int32_t { None = 0, ScreenShot = 1, Translucent = 2, Transparent = 3 };

}  // namespace KDV::UI
