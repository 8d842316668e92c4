/*
 * The non-template end of the logger: it formats the time prefix and hands a finished line to the
 * engine log.
 */
#include "core/Debuger.h"

#include <cstdio>

#include "platform/engine/EngineLog.h"
#include "platform/engine/WallClock.h"

std::string Debuger::GetLogTime() {
    const auto now = platform::engine::WallClock::Now();
    char text[32];
    // For example, 9:05:07 and 42 ms gives "[09:05:07.042] ", with the trailing space separating
    // it from the text.
    std::snprintf(text, sizeof text, "[%02d:%02d:%02d.%03d] ", now.hours, now.minutes, now.seconds, now.milliseconds);
    return text;
}

void Debuger::Emit(LogLevel level, const std::string& line) {
    using platform::engine::EngineLog;
    switch (level) {
        case LogLevel::Log: EngineLog::Log(line); break;
        case LogLevel::LogWarning: EngineLog::Warning(line); break;
        case LogLevel::LogError: EngineLog::Error(line); break;
    }
}
