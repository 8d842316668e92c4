#pragma once
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/math/MathTypes.h"

namespace platform::device {

// The phone's window as the Java side reports it: the part of the screen left visible above
// the soft keyboard (the view's visible display frame). Tests set the frame, or make the
// Java call fail. One per engine; main thread only.
class SoftKeyboard {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::BeforeUpdate;
    static SoftKeyboard& Instance();

    // Unset: the whole screen is visible (no keyboard shown).
    std::optional<engine::Rect> visibleDisplayFrame;
    // Set: the Java call fails with this message.
    std::string javaFailure;

    // The visible display frame; throws the Java call's failure.
    engine::Rect GetWindowVisibleDisplayFrame() const;

    void Tick() {}
};

}  // namespace platform::device
