/*
 * Exposes the configuration asset and its holder to scripts: the fields are bound straight to the
 * C++ members, and the holder offers the asset as a static property.
 */
#include "assets/AssetBindings_lua.h"
#include "assets/AssetHelper.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

void BindAssetHelper(platform::script::ScriptEnv& env) {
    using Config = AssetConfigScriptableObject;
    env.BindClass<Config>("KDV.Asset.AssetConfigScriptableObject")
        .Field("policyUrlType", &Config::policyUrlType)
        .Field("patchType", &Config::patchType)
        .Field("gpResourcesFolder", &Config::gpResourcesFolder)
        .Field("iosResourcesFolder", &Config::iosResourcesFolder)
        .Field("localization", &Config::localization);
    // The getter runs AssetHelper::AssetConfig on each read, so a script's first access may load
    // the resource, and a missing one yields null plus an error line.
    env.BindClass<AssetHelper>("KDV.Asset.AssetHelper").StaticProperty("AssetConfig", [] {
        return AssetHelper::AssetConfig();
    });
}

}  // namespace KDV::Asset
