#pragma once
// The build's configuration asset as the application ships it: the built-in resource
// "ScriptableObjects/AssetConfig" of the current engine. Written, it is read afresh by the
// next reader (the asset layer and the build's region alike).
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assets/AssetHelper.h"
#include "platform/engine/templates/Resources.h"

namespace kdvtest {

inline void WriteAssetConfig(const nlohmann::json& config) {
    const auto root = platform::engine::Resources::Root();
    if (root.empty()) throw std::runtime_error("no built-in resources folder");
    const auto file = root / (std::string(KDV::Asset::AssetHelper::kConfigPath) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << config.dump();
    KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
}

}  // namespace kdvtest
