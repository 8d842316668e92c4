/*
 * Builds the configuration in two layers: the constructor sets defaults from the application
 * identifier, and FromJson lays the members found in the text over them.
 */
#include "assets/AssetConfigScriptableObject.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"

namespace KDV::Asset {

AssetConfigScriptableObject::AssetConfigScriptableObject() : AssetObject("AssetConfig") {
    // Without a current engine the folder stays empty and the iOS one becomes just ".ios".
    if (platform::engine::Engine::HasCurrent())
        gpResourcesFolder = platform::engine::Engine::Current().application().identifier;
    iosResourcesFolder = gpResourcesFolder + ".ios";
}

std::shared_ptr<AssetConfigScriptableObject> AssetConfigScriptableObject::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto config = std::make_shared<AssetConfigScriptableObject>();
    try {
        config->policyUrlType = j.value("policyUrlType", config->policyUrlType);
        config->patchType = j.value("patchType", config->patchType);
        config->gpResourcesFolder = j.value("gpResourcesFolder", config->gpResourcesFolder);
        // The fallback uses the folder read one line earlier, not the constructor's value: a text
        // with only gpResourcesFolder "a" gives "a.ios". The two reads must keep this order.
        config->iosResourcesFolder = j.value("iosResourcesFolder", config->gpResourcesFolder + ".ios");
        config->localization = j.value("localization", config->localization);
    } catch (const nlohmann::json::exception&) {
        // A member of the wrong type drops the whole configuration, including the members already
        // read.
        return nullptr;
    }
    return config;
}

}  // namespace KDV::Asset
