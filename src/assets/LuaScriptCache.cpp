#include "assets/LuaScriptCache.h"

#include "assets/AssetManager.h"

namespace KDV::Asset {

std::optional<std::string> LuaScriptCache::GetSyncText(const std::string& assetName) {
    auto text = AssetManager::Lua().GetSync(assetName);
    if (!text) return std::nullopt;
    return text->text();
}

void LuaScriptCache::ReplaceText(const std::string& assetName, const std::string& text) {
    AssetManager::Lua().GetData(assetName)->asset = std::make_shared<platform::engine::TextAsset>(assetName, text);
}

std::optional<std::string> LuaScriptCache::GetDataText(const std::string& assetName) {
    auto data = AssetManager::Lua().GetData(assetName);
    if (!data->HasAsset()) return std::nullopt;
    return data->asset->text();
}

void LuaScriptCache::ReleaseFromAssetName(const std::string& assetName, bool force) {
    AssetManager::Lua().ReleaseFromAssetName(assetName, force);
}

std::vector<std::string> LuaScriptCache::AssetNames() { return AssetManager::Lua().AssetNamesInOrder(); }

}  // namespace KDV::Asset
