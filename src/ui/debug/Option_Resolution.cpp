/*
 * Moves the screen size by a fixed step and shows the result. Start measures the step once, and
 * both click handlers add it to or take it from the current screen size.
 */
#include "ui/debug/Option_Resolution.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/ScreenResolution.h"
#include "ui/debug/DebugOptionUtil.h"

namespace {
// A tenth of a side, in the single precision the display sizes were scaled with.
int Tenth(int side) { return static_cast<int>(static_cast<float>(side) * 0.1f); }
}  // namespace

void Option_Resolution::Start() {
    DebugOptionUtil::BindClick(decreaseButton, *this, &Option_Resolution::OnDecrease);
    DebugOptionUtil::BindClick(increaseButton, *this, &Option_Resolution::OnIncrease);
    // The step stays a tenth of the size found here, not of the size after later clicks. From 1920
    // by 1080 it is 192 by 108, so decreases give 1728 by 972 and then 1536 by 864, and an
    // increase undoes a decrease exactly.
    const auto& screen = platform::engine::Engine::Current().screen();
    widthDelta = Tenth(screen.width);
    heightDelta = Tenth(screen.height);
}

void Option_Resolution::OnEnable() {
    const auto& screen = platform::engine::Engine::Current().screen();
    Show(screen.width, screen.height);
}

void Option_Resolution::OnDecrease() {
    const auto& screen = platform::engine::Engine::Current().screen();
    int width = screen.width - widthDelta;
    int height = screen.height - heightDelta;
    platform::engine::ScreenResolution::SetResolution(width, height, true);
    // Shows the size just asked for, without reading the screen again.
    Show(width, height);
}

void Option_Resolution::OnIncrease() {
    const auto& screen = platform::engine::Engine::Current().screen();
    int width = screen.width + widthDelta;
    int height = screen.height + heightDelta;
    platform::engine::ScreenResolution::SetResolution(width, height, true);
    Show(width, height);
}

void Option_Resolution::Show(int width, int height) {
    DebugOptionUtil::SetLabel(currentResolution, std::to_string(width) + "*" + std::to_string(height));
}
