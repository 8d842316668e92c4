#pragma once

namespace platform::script {
class ScriptEnv;
}

// Binds PlatformManager with its LoginData, NotificationManager and PushManager.
void BindPlatformManager(platform::script::ScriptEnv& env);
// Adds the binding to every script environment, present and future (idempotent).
void RegisterPlatformManagerBindings();
