#pragma once

// What the strategy, version and telemetry helpers and the pre-login panel read from the rest
// of the system. Every start-up component connects them before it starts its services.
class StartupSources {
public:
    static void Connect();
    static void ConnectPreLoginPlatformHooks();
    // Connect(), then the services every entrance starts first, in their fixed order: telemetry,
    // preferences, login language, main-thread dispatcher, tenth-second cadence, timers.
    static void StartCommonServices();
};
