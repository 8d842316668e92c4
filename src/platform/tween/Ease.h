#pragma once

namespace platform::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    OutBounce
};

// The ease a tween gets unless told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (t is clamped); every ease maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

}  // namespace platform::tween
