#pragma once
#include "lua/ILuaScriptCache.h"

namespace KDV::Asset {

// The script loader's view of the asset manager's Lua cache.
class LuaScriptCache : public KDV::Lua::ILuaScriptCache {
public:
    std::optional<std::string> GetSyncText(const std::string& assetName) override;
    void ReplaceText(const std::string& assetName, const std::string& text) override;
    std::optional<std::string> GetDataText(const std::string& assetName) override;
    void ReleaseFromAssetName(const std::string& assetName, bool force) override;
    std::vector<std::string> AssetNames() override;
};

}  // namespace KDV::Asset
