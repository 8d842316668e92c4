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
    // The plain text of a script asset, in one step: loaded from the package when absent and
    // decrypted (a kept entry already holds its plain text); while scripts ship encrypted the
    // entry is released again. None when the package has no such script; throws
    // MD5Helper::DecryptError for a text that does not decrypt.
    virtual std::optional<std::string> PlainText(const std::string& assetName) = 0;
    // all asset names currently in the Lua cache (the asset process requires each)
    virtual std::vector<std::string> AssetNames() = 0;
};

void SetLuaScriptCache(std::shared_ptr<ILuaScriptCache>);
ILuaScriptCache* GetLuaScriptCache();

}  // namespace KDV::Lua
