#include "assets/LuaScriptCache.h"

#include "assets/AssetManager.h"
#include "core/tables/ConfigData.h"
#include "lua/MD5Helper.h"

namespace KDV::Asset {

namespace {
// While scripts ship encrypted no plain text stays in memory once it is handed over; the
// release also runs when the load or the decryption failed, so no entry is left behind.
struct ReleaseWhenEncrypted {
    const std::string& assetName;
    std::map<std::string, std::weak_ptr<platform::engine::TextAsset>>& opened;
    ~ReleaseWhenEncrypted() {
        if (!ConfigData::UseEncryptedLua) return;
        AssetManager::Lua().ReleaseFromAssetName(assetName, true);
        opened.erase(assetName);
    }
};
}  // namespace

std::optional<std::string> LuaScriptCache::PlainText(const std::string& assetName) {
    ReleaseWhenEncrypted release{assetName, opened_};
    auto entry = OpenedEntry(assetName);
    if (!entry) return std::nullopt;
    return entry->text();
}

std::shared_ptr<platform::engine::TextAsset> LuaScriptCache::OpenedEntry(const std::string& assetName) {
    auto& lua = AssetManager::Lua();
    auto sealed = lua.GetSync(assetName);
    if (!sealed) return nullptr;
    auto known = opened_.find(assetName);
    if (known != opened_.end() && known->second.lock() == sealed) return sealed;  // kept entry, already plain
    auto plain = std::make_shared<platform::engine::TextAsset>(assetName, MD5Helper::Decrypt(sealed->text()));
    lua.GetData(assetName)->asset = plain;
    opened_[assetName] = plain;
    return plain;
}

std::vector<std::string> LuaScriptCache::AssetNames() { return AssetManager::Lua().AssetNamesInOrder(); }

}  // namespace KDV::Asset
