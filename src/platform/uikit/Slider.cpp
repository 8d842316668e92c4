/*
 * Limits a slider's value to its range and notifies listeners of changes.
 */
#include "platform/uikit/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform::uikit {

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, while the two fields may come reversed.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = Clamp(v);
    // Compared after clamping, so pushing further past an end notifies nobody.
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

}  // namespace platform::uikit
