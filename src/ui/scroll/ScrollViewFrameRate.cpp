/*
 * Each report goes straight to the governor behind mInstance, which the derived Governor struct
 * reads without creating it.
 */
#include "ui/scroll/ScrollViewFrameRate.h"

#include "core/timers/DynamicFrameRate.h"

namespace CircularScrollView {

namespace {
constexpr float kHoldAfterDrag = 2.0f;

// The registered governor, without making one.
struct Governor : DynamicFrameRate {
    static DynamicFrameRate* Existing() { return mInstance.Get(); }
};
}  // namespace

void ScrollViewFrameRate::SetForceHigh(float duration) {
    if (DynamicFrameRate* g = Governor::Existing()) g->SetForceHigh(duration);
}

void ScrollViewFrameRate::SetForce_Scrolling(bool scrolling) {
    if (DynamicFrameRate* g = Governor::Existing()) g->SetForce_Scrolling(scrolling);
}

// The scrolling flag is cleared before the hold is requested, so the high rate outlasts the drag
// by kHoldAfterDrag.
void ScrollViewFrameRate::DragEnded() {
    if (DynamicFrameRate* g = Governor::Existing()) {
        g->SetForce_Scrolling(false);
        g->SetForceHigh(kHoldAfterDrag);
    }
}

}  // namespace CircularScrollView
