#pragma once
#include <functional>
#include <string>

namespace platform::engine {

// The local date and time for time stamps. The only place that reads the system's calendar
// clock; tests inject a fixed time.
class WallClock {
public:
    struct LocalTime {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int milliseconds = 0;
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
    };
    static LocalTime Now();
    // The same reading in UTC (absolute stamps such as file times).
    static LocalTime UtcNow();
    // An empty function restores the system clock.
    static void SetSourceForTests(std::function<LocalTime()> source);
    static void SetUtcSourceForTests(std::function<LocalTime()> source);
};

}  // namespace platform::engine
