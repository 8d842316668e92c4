/*
 * Exposes one static call of the asset loader to scripts, which takes a callback and returns
 * nothing to the caller.
 */
#include "assets/AssetBindings_lua.h"
#include "assets/AssetLoader.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

void BindAssetLoader(platform::script::ScriptEnv& env) {
    env.BindClass<AssetLoader>("KDV.Asset.AssetLoader")
        .StaticFunction("GetRawFilePath", [](std::string assetName, AssetLoader::PathCallback callback) {
            AssetLoader::GetRawFilePath(assetName, std::move(callback));
        });
}

}  // namespace KDV::Asset
