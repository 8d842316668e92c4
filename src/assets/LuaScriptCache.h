#pragma once
#include <map>
#include <memory>

#include "lua/ILuaScriptCache.h"
#include "platform/engine/templates/TextAsset.h"

namespace KDV::Asset {

// The script loader's view of the asset manager's Lua cache.
class LuaScriptCache : public KDV::Lua::ILuaScriptCache {
public:
    std::optional<std::string> PlainText(const std::string& assetName) override;
    std::vector<std::string> AssetNames() override;

private:
    std::shared_ptr<platform::engine::TextAsset> OpenedEntry(const std::string& assetName);

    // The plain texts this cache put in place of the sealed ones, so a kept entry is opened once.
    std::map<std::string, std::weak_ptr<platform::engine::TextAsset>> opened_;
};

}  // namespace KDV::Asset
