#pragma once

namespace KDV::UI {

// The side of a target on which an element is placed.
enum class AttachDirType : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

}  // namespace KDV::UI
