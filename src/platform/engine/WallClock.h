#pragma once
#include <functional>
#include <string>

namespace platform::engine {

// The local time of day for time stamps in log lines. The only place that reads the
// system's calendar clock; tests inject a fixed time.
class WallClock {
public:
    struct TimeOfDay {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int milliseconds = 0;
    };
    static TimeOfDay LocalTimeOfDay();
    // An empty function restores the system clock.
    static void SetSourceForTests(std::function<TimeOfDay()> source);
};

}  // namespace platform::engine
