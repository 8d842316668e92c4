#pragma once
#include <memory>
#include <optional>
#include <string>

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

    // The plain text of the script a module name stands for, from the Lua cache.
    std::optional<std::string> LuaLoader(std::string& name);
};

}  // namespace KDV::Lua
