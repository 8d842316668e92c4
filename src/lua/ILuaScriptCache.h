#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KDV::Lua {

// The Lua cache of the asset layer, as the script loader sees it. The asset layer links after
// this one, so it registers its implementation here at start-up.
class ILuaScriptCache {
public:
    virtual ~ILuaScriptCache() = default;
    // GetSync: entry's text, loading from the package when absent; nullopt when none
    virtual std::optional<std::string> GetSyncText(const std::string& assetName) = 0;
    // put a new text in place of the entry's asset (entry keeps its load handle)
    virtual void ReplaceText(const std::string& assetName, const std::string& text) = 0;
    virtual std::optional<std::string> GetDataText(const std::string& assetName) = 0;  // GetData
    virtual void ReleaseFromAssetName(const std::string& assetName, bool force) = 0;
    // all asset names currently in the Lua cache (the asset process requires each)
    virtual std::vector<std::string> AssetNames() = 0;
};

void SetLuaScriptCache(std::shared_ptr<ILuaScriptCache>);
ILuaScriptCache* GetLuaScriptCache();

}  // namespace KDV::Lua
