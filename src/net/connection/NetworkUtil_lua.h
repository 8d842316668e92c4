#pragma once

namespace platform::script {
class ScriptEnv;
}

// Script access to the network utilities and the telemetry log points.
void BindNetworkUtil(platform::script::ScriptEnv& env);
void BindLogPointManager(platform::script::ScriptEnv& env);
// Adds both bindings to every script environment, present and future (idempotent).
void RegisterNetworkUtilBindings();
