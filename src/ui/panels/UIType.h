#pragma once
#include <cstdint>

namespace KDV::UI {

// Window kind of a panel: a pop-up leaves what is below visible, a full-screen one hides it.
enum class UIType : int32_t { Popup = 0, FullScreen = 1 };

}  // namespace KDV::UI
