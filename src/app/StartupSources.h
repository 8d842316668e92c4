#pragma once

// What the telemetry and the pre-login panel read from the platform manager and the SDK
// bridge. Every start-up component connects them before it starts its services.
class StartupSources {
public:
    // The telemetry's platform view.
    static void Connect();
    static void ConnectPreLoginPlatformHooks();
    // Connect(), then the services every entrance starts first, in their fixed order: telemetry,
    // preferences, login language, main-thread dispatcher, tenth-second cadence, timers.
    static void StartCommonServices();
};
