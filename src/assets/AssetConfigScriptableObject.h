#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/templates/AssetObject.h"

namespace KDV::Asset {

// The build's configuration asset (built-in resource "ScriptableObjects/AssetConfig").
class AssetConfigScriptableObject : public platform::engine::AssetObject {
public:
    AssetConfigScriptableObject();
    // Members the text lacks keep their defaults; nothing for a text that is no object.
    static std::shared_ptr<AssetConfigScriptableObject> FromJson(const nlohmann::json& j);

    int policyUrlType = 0;  // Comp_Wifi
    int patchType = 0;      // Large
    std::string gpResourcesFolder;
    std::string iosResourcesFolder;
    std::string localization = "en";
};

}  // namespace KDV::Asset
