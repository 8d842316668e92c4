#pragma once
#include <cstdint>
#include <string>

// The current time, the engine's time scale and fixed step, and the countdown texts.
class TimeUtil {
public:
    // Milliseconds since 1970-01-01 00:00 UTC by the system clock.
    static int64_t CurrentTime();
    static void SetTimeScale(float scale);
    static void SetFixedTimestep(float fixedTimestep);
    static std::string ParseTime(int t, bool isThree);
    static std::string ParseTime2(int t);
    static std::string ParseTime3(int t);
    static std::string ParseTime4(int t, bool isShowDay);
};
