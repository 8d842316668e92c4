#pragma once

namespace platform::device {

// The in-game debug console's switches as the shell sees them. In hidden-trigger mode the
// console opens only on its hidden trigger gesture (the production setting made at start-up).
// Main thread only.
class DebugConsole {
public:
    static bool IsHiddenTriggerMode() { return hiddenTriggerMode_; }
    static void SetHiddenTriggerMode(bool hidden) { hiddenTriggerMode_ = hidden; }

private:
    static inline bool hiddenTriggerMode_ = false;
};

}  // namespace platform::device
