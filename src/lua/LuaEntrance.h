#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/MonoSingleton.h"
#include "platform/script/LuaRef.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Lua {

// Owner of the process's Lua environment and of the script loader that turns module names
// into encrypted script assets of the Lua cache.
class LuaEntrance : public MonoSingleton<LuaEntrance> {
public:
    std::shared_ptr<platform::script::ScriptEnv> luaEnv;
    platform::script::LuaRef _package;
    platform::script::LuaRef _loaded;
    std::string sb;

    const platform::script::LuaRef& Package() const { return _package; }
    void SetPackage(platform::script::LuaRef value) { _package = std::move(value); }
    const platform::script::LuaRef& Loaded() const { return _loaded; }
    void SetLoaded(platform::script::LuaRef value) { _loaded = std::move(value); }

    platform::script::ScriptEnv* GetLuaEnv() const { return luaEnv.get(); }
    void Init() override;
    void LibRequire();
    void Require(const std::string& assetName);
    void StartGame();
    void FullGc();
    void Dispose() override;

    std::optional<std::string> LuaLoader(std::string& name);
    void LoadLuaAsset(const std::string& assetName);
    void UnloadLuaAsset(const std::string& assetName);

private:
    // Plain texts this loader put into the cache, so a kept entry is not decrypted twice.
    std::unordered_map<std::string, size_t> plainTexts_;
};

}  // namespace KDV::Lua
