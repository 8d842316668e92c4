#pragma once
#include <cstdint>

namespace KDV::UI {

// Which animations the warning overlay shows.
enum class WarningTipType : int32_t { None = 0, Blue = 1, Red = 2, Alternant = 3 };

}  // namespace KDV::UI
