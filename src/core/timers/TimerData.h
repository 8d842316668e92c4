#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/EventArg.h"
#include "core/timers/TimerCallBack.h"

class Timer;

// One timer and the caller's handle to it. A destroyed TimerData stays a valid handle on
// which every operation of the timer service does nothing.
class TimerData {
public:
    int repeatCount = 0;
    int currentRepeat = 0;
    int64_t registerFrameCount = 0;
    bool isIgnoreTimeScale = false;
    bool isPause = false;
    TimerCallBack callBack;
    std::vector<EventArg> objs;
    float interval = 0;
    float currentTimer = 0;
    bool isDone = false;
    bool isDestroyed = false;

    // Adds this frame's time unless paused; sets isDone once the interval is reached.
    void Step(float scaledDelta, float unscaledDelta);
    void PauseTimer(bool pause) { isPause = pause; }
    void ResetTimer() {
        currentTimer = 0;
        currentRepeat = 0;
    }
    std::string ToString() const { return "TimerData"; }

private:
    friend class Timer;
    enum class Listed { None, Pending, Live };
    Listed listed_ = Listed::None;
    const Timer* owner_ = nullptr;
};
