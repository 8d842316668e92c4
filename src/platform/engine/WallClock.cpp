/*
 * Answers local and UTC time requests from a replaceable source, or from the system clock when
 * that source is empty. Both public readers go through Read, and one mutex guards the two source
 * slots.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace platform::engine {
namespace {

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}
std::function<WallClock::LocalTime()>& Source() {
    static std::function<WallClock::LocalTime()> source;
    return source;
}
std::function<WallClock::LocalTime()>& UtcSource() {
    static std::function<WallClock::LocalTime()> source;
    return source;
}

WallClock::LocalTime SystemTime(bool utc) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm fields{};
    if (utc) gmtime_r(&seconds, &fields);
    else localtime_r(&seconds, &fields);
    // The milliseconds come from the same reading as the calendar fields, so the two cannot
    // straddle a second: 12345 ms since the epoch leaves 345.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The C fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {fields.tm_hour,        fields.tm_min,     fields.tm_sec, static_cast<int>(ms),
            fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}

WallClock::LocalTime Read(std::function<WallClock::LocalTime()>& slot, bool utc) {
    // The source is copied under the lock and called outside it, so it may itself use this clock
    // without deadlocking.
    std::function<WallClock::LocalTime()> source;
    {
        std::lock_guard<std::mutex> lock(SourceMutex());
        source = slot;
    }
    return source ? source() : SystemTime(utc);
}

}  // namespace

WallClock::LocalTime WallClock::Now() { return Read(Source(), false); }
WallClock::LocalTime WallClock::UtcNow() { return Read(UtcSource(), true); }

void WallClock::SetSourceForTests(std::function<LocalTime()> source) {
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
}

void WallClock::SetUtcSourceForTests(std::function<LocalTime()> source) {
    std::lock_guard<std::mutex> lock(SourceMutex());
    UtcSource() = std::move(source);
}

}  // namespace platform::engine
