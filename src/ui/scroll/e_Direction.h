#pragma once

namespace CircularScrollView {

// The scroll axis of a recycling view: x for Horizontal, y for Vertical.
enum class e_Direction { Horizontal = 0, Vertical = 1 };

}  // namespace CircularScrollView
