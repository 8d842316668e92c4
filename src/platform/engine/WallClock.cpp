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
std::function<WallClock::TimeOfDay()>& Source() {
    static std::function<WallClock::TimeOfDay()> source;
    return source;
}

WallClock::TimeOfDay SystemTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
}

}  // namespace

WallClock::TimeOfDay WallClock::LocalTimeOfDay() {
    std::function<TimeOfDay()> source;
    {
        std::lock_guard<std::mutex> lock(SourceMutex());
        source = Source();
    }
    return source ? source() : SystemTimeOfDay();
}

void WallClock::SetSourceForTests(std::function<TimeOfDay()> source) {
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
}

}  // namespace platform::engine
