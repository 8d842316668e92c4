#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// A colour of 8 bits per channel, as vertices carry it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // Each channel clamped to 0..1 and rounded to the nearest step.
    static Color32 From(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend bool operator==(const Color32&, const Color32&) = default;

private:
    static std::uint8_t Channel(float v) {
        if (!(v > 0)) return 0;  // NaN reads as 0
        return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    }
};

}  // namespace platform::engine
