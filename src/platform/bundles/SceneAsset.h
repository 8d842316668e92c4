#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// A scene of a bundle: its name (the file name up to the first '.') and its root objects.
class SceneAsset : public engine::AssetObject {
public:
    SceneAsset(std::string name, std::string sceneName, nlohmann::json roots)
        : AssetObject(std::move(name)), sceneName_(std::move(sceneName)), roots_(std::move(roots)) {}
    const std::string& sceneName() const { return sceneName_; }
    const nlohmann::json& roots() const { return roots_; }

private:
    std::string sceneName_;
    nlohmann::json roots_;
};

}  // namespace platform::bundles
