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

WallClock::LocalTime SystemTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms),
            local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

WallClock::LocalTime WallClock::Now() {
    std::function<LocalTime()> source;
    {
        std::lock_guard<std::mutex> lock(SourceMutex());
        source = Source();
    }
    return source ? source() : SystemTime();
}

void WallClock::SetSourceForTests(std::function<LocalTime()> source) {
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
}

}  // namespace platform::engine
