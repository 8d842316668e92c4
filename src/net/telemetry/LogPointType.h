#pragma once

// The three record kinds of telemetry log points.
struct LogPointType {
    static constexpr const char* Login = "LOGIN_POINT";
    static constexpr const char* Network = "NETWORK_POINT";
    static constexpr const char* Custom = "CUSTOM_POINT";
};
