#pragma once
#include <openssl/evp.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/tables/ConfigData.h"
#include "lua/ILuaScriptCache.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEntrance.h"
#include "platform/engine/Settings.h"

namespace luatest {

inline std::string Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// AES-256-ECB; `pad` off encrypts whole blocks as they are (to make bad padding).
inline std::string Aes(const std::string& plain, const std::string& key, bool pad = true) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(plain.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

inline std::string ScriptKey() { return platform::engine::Settings::Get("KDV_SCRIPT_KEY").value_or(""); }
inline std::string Encrypt(const std::string& source) { return Base64(Aes(source, ScriptKey())); }

// The Lua cache over an in-memory package of encrypted texts.
class MemoryLuaCache : public KDV::Lua::ILuaScriptCache {
public:
    std::map<std::string, std::string> package;  // asset name -> encrypted text
    std::map<std::string, std::string> entries;  // the cache
    int packageLoads = 0;

    std::optional<std::string> GetSyncText(const std::string& name) override {
        if (auto it = entries.find(name); it != entries.end()) return it->second;
        auto it = package.find(name);
        if (it == package.end()) return std::nullopt;
        ++packageLoads;
        entries[name] = it->second;
        return it->second;
    }
    void ReplaceText(const std::string& name, const std::string& text) override { entries[name] = text; }
    std::optional<std::string> GetDataText(const std::string& name) override {
        auto it = entries.find(name);
        return it == entries.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void ReleaseFromAssetName(const std::string& name, bool) override { entries.erase(name); }
    std::vector<std::string> AssetNames() override {
        std::vector<std::string> names;
        for (const auto& [n, t] : entries) names.push_back(n);
        return names;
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
