#pragma once
#include "core/timers/DynamicFrameRate.h"
#include "core/timers/Timer.h"

namespace KDV::UI {

// The registered timer service and frame-rate governor, without making one (teardown,
// optional services).
struct TimerProbe : ::Timer {
    static ::Timer* Existing() { return mInstance.Get(); }
};
struct FrameRateGovernorProbe : ::DynamicFrameRate {
    static ::DynamicFrameRate* Existing() { return mInstance.Get(); }
};

}  // namespace KDV::UI
