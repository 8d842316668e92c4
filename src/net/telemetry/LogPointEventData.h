#pragma once
#include <cstdint>
#include <string>

// One telemetry event.
struct LogPointEventData {
    std::string eventType;
    std::string logType;
    int32_t logStep = 0;
};
