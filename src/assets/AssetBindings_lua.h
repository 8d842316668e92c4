#pragma once

namespace platform::script {
class ScriptEnv;
}

// Script access to the strategy answer, the asset manager's caches, the configuration asset,
// the raw-file copy and the patch manager. RegisterVersionUtilBindings adds them to every environment.
namespace KDV::Asset {
void BindPolicyData(platform::script::ScriptEnv& env);
void BindPolicyUtil(platform::script::ScriptEnv& env);
void BindAssetManager(platform::script::ScriptEnv& env);
void BindAssetHelper(platform::script::ScriptEnv& env);
void BindAssetLoader(platform::script::ScriptEnv& env);
void BindPatchManager(platform::script::ScriptEnv& env);
}  // namespace KDV::Asset
