#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Asset {

// Script access to the versions (KDV.Asset.VersionUtil).
void BindVersionUtil(platform::script::ScriptEnv& env);
// Adds the binding to every script environment, present and future (idempotent).
void RegisterVersionUtilBindings();

}  // namespace KDV::Asset
