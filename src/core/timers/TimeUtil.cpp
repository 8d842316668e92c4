/*
 * Reads the system clock, passes time settings to the engine and formats seconds as countdown
 * texts. The four formats split the seconds by division and remainder and differ in the units they
 * show. ParseTime and ParseTime2 show negative input as zero, whereas the other two calculate with
 * it.
 */
#include "core/timers/TimeUtil.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/EngineState.h"

namespace {
// Pads to at least two digits but cuts nothing: 5 gives 05 and 100 gives 100.
std::string D2(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

int64_t TimeUtil::CurrentTime() {
    // Both ends in UTC: the difference of two local times is off by the daylight-saving shift.
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void TimeUtil::SetTimeScale(float scale) { platform::engine::Time::SetTimeScale(scale); }
void TimeUtil::SetFixedTimestep(float fixedTimestep) { platform::engine::Time::SetFixedDeltaTime(fixedTimestep); }

std::string TimeUtil::ParseTime(int t, bool isThree) {
    if (t < 0) return isThree ? "00:00:00" : "00:00";
    const int hours = t / 3600;
    const int minutes = t % 3600 / 60;
    const int seconds = t % 60;
    if (t < 60) return isThree ? "00:00:" + D2(seconds) : "00:" + D2(seconds);
    // The two-part form changes meaning at one hour: 62 gives 01:02 as minutes and seconds, and
    // 3725 also gives 01:02, as hours and minutes.
    if (t < 3600) return isThree ? "00:" + D2(minutes) + ":" + D2(seconds) : D2(minutes) + ":" + D2(seconds);
    // Hours are not wrapped into days: 90000 gives 25:00:00.
    return isThree ? D2(hours) + ":" + D2(minutes) + ":" + D2(seconds) : D2(hours) + ":" + D2(minutes);
}

std::string TimeUtil::ParseTime2(int t) {
    if (t < 0) return "0s";
    const int days = t / 86400;
    const int hours = t % 86400 / 3600;
    const int minutes = t % 3600 / 60;
    const int seconds = t % 60;
    // Shows at most the two largest units, so 90061 gives "1d 1h" and drops the minute and second.
    if (t >= 86400) return std::to_string(days) + "d " + std::to_string(hours) + "h";
    if (t >= 3600) {
        // Only a full hour loses its minutes: 7200 gives "2h", but 7205 gives "2h 0m".
        if (t % 3600 == 0) return std::to_string(hours) + "h";
        return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    }
    if (t >= 60) {
        if (seconds == 0) return std::to_string(minutes) + "m";
        return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
    }
    return std::to_string(seconds) + "s";
}

std::string TimeUtil::ParseTime3(int t) {
    // C-style remainders keep the sign of t, as the texts expect (-65 gives -5s).
    const int days = t / 86400;
    const int hours = t % 86400 / 3600;
    const int minutes = t % 3600 / 60;
    const int seconds = t % 60;
    auto s = [](int v) { return std::to_string(v); };
    // Starts at the largest positive unit and then writes all smaller ones, zeros included: 3600
    // gives "1h0m0s".
    if (days > 0) return s(days) + "d" + s(hours) + "h" + s(minutes) + "m" + s(seconds) + "s";
    if (hours > 0) return s(hours) + "h" + s(minutes) + "m" + s(seconds) + "s";
    if (minutes > 0) return s(minutes) + "m" + s(seconds) + "s";
    return s(seconds) + "s";
}

std::string TimeUtil::ParseTime4(int t, bool isShowDay) {
    const int days = t / 86400;
    const int hours = t % 86400 / 3600;
    const int minutes = t % 3600 / 60;
    const int seconds = t % 60;
    // 93784 gives "1d 02:03:04" with days shown and "26:03:04" without, where the day is folded
    // into the hours.
    if (days >= 1 && isShowDay) return std::to_string(days) + "d " + D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
    return D2(days * 24 + hours) + ":" + D2(minutes) + ":" + D2(seconds);
}
