/*
 * Answers the visible-frame query from the fields set on the engine's shared instance, with the
 * whole screen as fallback.
 */
#include "platform/device/SoftKeyboard.h"

#include <stdexcept>

#include "platform/engine/EngineService.h"

namespace platform::device {

SoftKeyboard& SoftKeyboard::Instance() { return engine::EngineService<SoftKeyboard>::Get(); }

engine::Rect SoftKeyboard::GetWindowVisibleDisplayFrame() const {
    // A set failure message wins even when a frame is set.
    if (!javaFailure.empty()) throw std::runtime_error(javaFailure);
    if (visibleDisplayFrame) return *visibleDisplayFrame;
    const auto& screen = engine::Engine::Current().screen();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace platform::device
