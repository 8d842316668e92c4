#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Network {

// Binds NetworkManager, DisconnectType and NetworkHelper's log lines into one environment.
void BindNetworkManager(platform::script::ScriptEnv& env);
// Adds the binding to every script environment, present and future (idempotent).
void RegisterNetworkManagerBindings();

}  // namespace KDV::Network
