#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::Asset {

// Script access to the interface asset loaders and the asset-release marker.
void BindUIAssetLoaders(platform::script::ScriptEnv& env);

}  // namespace KDV::Asset
