/*
 * Ties a slider to the application's target frame rate and a label. Enabling the entry shows the
 * current rate without moving the slider.
 */
#include "ui/debug/Option_TargetFrameRate.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_TargetFrameRate::Start() {
    if (!slider) return;
    // The listener holds a Ref instead of a bare this and tests it on each call, as the slider may
    // outlive this component.
    platform::engine::Ref<Option_TargetFrameRate> self(this);
    slider->onValueChanged.AddListener([self](float value) {
        if (self) self->OnValueChanged(value);
    });
}

void Option_TargetFrameRate::OnEnable() {
    DebugOptionUtil::SetLabel(currentRate,
                              std::to_string(platform::engine::Engine::Current().application().targetFrameRate));
}

void Option_TargetFrameRate::OnValueChanged(float value) {
    DebugOptionUtil::SetLabel(currentRate, FormatF0(value));
    platform::engine::Engine::Current().application().targetFrameRate = static_cast<int>(value);
}

std::string Option_TargetFrameRate::FormatF0(float value) {
    char text[64];
    // Rounding first settles halves: 2.5 becomes 3, where %.0f alone usually prints 2.
    std::snprintf(text, sizeof text, "%.0f", std::round(static_cast<double>(value)));
    return text;
}
