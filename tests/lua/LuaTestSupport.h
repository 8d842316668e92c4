#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/tables/ConfigData.h"
#include "lua/ILuaScriptCache.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEntrance.h"
#include "lua/MD5Helper.h"
#include "platform/engine/io/Base64.h"
#include "platform/engine/io/ScriptCipher.h"

namespace luatest {

using platform::engine::ScriptCipher;

inline std::string ScriptKey() { return ScriptCipher::Key().value_or(""); }
inline std::string Encrypt(const std::string& source, const std::string& key = ScriptKey()) {
    return ScriptCipher::Encrypt(source, key).value_or("");
}
// The sealed text of 15 'x' and a zero byte without its padding block: its last block ends in 0.
inline std::string BadPadding() {
    auto bytes = platform::engine::Base64::Decode(Encrypt(std::string(15, 'x') + '\0')).value();
    bytes.resize(16);
    return platform::engine::Base64::Encode(bytes);
}

// The Lua cache over an in-memory package of encrypted texts.
class MemoryLuaCache : public KDV::Lua::ILuaScriptCache {
public:
    std::map<std::string, std::string> package;  // asset name -> encrypted text
    std::map<std::string, std::string> entries;  // the cache
    std::set<std::string> opened;                // entries that hold their plain text
    int packageLoads = 0;

    // As the asset layer's cache: loads once, opens once, releases while scripts ship encrypted.
    std::optional<std::string> PlainText(const std::string& name) override {
        try {
            auto text = Open(name);
            ReleaseWhenEncrypted(name);
            return text;
        } catch (...) {
            ReleaseWhenEncrypted(name);
            throw;
        }
    }
    std::vector<std::string> AssetNames() override {
        std::vector<std::string> names;
        for (const auto& [n, t] : entries) names.push_back(n);
        return names;
    }

private:
    std::optional<std::string> Open(const std::string& name) {
        if (!entries.count(name)) {
            auto it = package.find(name);
            if (it == package.end()) return std::nullopt;
            ++packageLoads;
            entries[name] = it->second;
        }
        if (!opened.count(name)) entries[name] = MD5Helper::Decrypt(entries[name]), opened.insert(name);
        return entries[name];
    }
    void ReleaseWhenEncrypted(const std::string& name) {
        if (!ConfigData::UseEncryptedLua) return;
        entries.erase(name);
        opened.erase(name);
    }
};

// An engine, a Lua cache and an initialised entrance.
struct LuaFixture {
    kdvtest::EngineFixture fx;
    std::shared_ptr<MemoryLuaCache> cache = std::make_shared<MemoryLuaCache>();
    KDV::Lua::LuaEntrance* entrance = nullptr;

    explicit LuaFixture(bool init = true) {
        ConfigData::ResetForTests();
        ConfigData::UseEncryptedLua = true;
        KDV::Lua::LuaEntrance::ResetForTests();
        KDV::Lua::LuaBehaviour::ResetForTests();
        KDV::Lua::SetLuaScriptCache(cache);
        entrance = KDV::Lua::LuaEntrance::Instance();
        if (init) entrance->Init();
    }
    ~LuaFixture() { KDV::Lua::SetLuaScriptCache(nullptr); }
    platform::script::ScriptEnv& env() { return *entrance->GetLuaEnv(); }
    void AddScript(const std::string& asset, const std::string& source) { cache->package[asset] = Encrypt(source); }
    template <class T>
    T Eval(const std::string& expr) {
        return platform::script::Call<T>(env().LoadString("return " + expr));
    }
};

}  // namespace luatest
