/*
 * Makes the Lua environment and finds the text of the modules scripts ask for. Init creates the
 * environment, binds the host classes, loads ScriptUtil and then adds the loader, so Require and
 * StartGame are of use only after it. A require that reaches the loader goes to LuaLoader, which
 * turns the module name into an asset name and asks the registered script cache for its text.
 */
#include "lua/LuaEntrance.h"

#include <algorithm>

#include "lua/ILuaScriptCache.h"
#include "lua/LuaBindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/script/HotPatch.h"

namespace KDV::Lua {

using platform::engine::EngineLog;
using platform::script::LuaRef;

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// The size test must come first: for a shorter string the unsigned subtraction would wrap around.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The module name reaches `require` as an argument: an asset name cannot change the statement.
const char* const kRequireChunk = "local name = ... return require(name)";
}  // namespace

void LuaEntrance::Init() {
    KDV_HOTPATCH(void, LuaEntrance, Init);
    // A second Init keeps the existing environment. After Dispose the pointer is empty, so Init
    // would build a new one.
    if (luaEnv) {
        EngineLog::Error("luaenv is already init");
        return;
    }
    luaEnv = std::make_shared<platform::script::ScriptEnv>();
    // The environment lives to the end of the run, whatever drops its reference before:
    // components and delegates may still call into it while the objects are destroyed.
    platform::engine::Engine::Current().AtEnd([kept = luaEnv]() mutable { kept.reset(); });
    RegisterBindings(*luaEnv);
    // Runs before the loader is added, so ScriptUtil has to be found without LuaLoader.
    LibRequire();
    // The environment can outlive this component, so the loader holds a Ref and not a bare this;
    // once the component is gone it finds nothing.
    platform::engine::Ref<LuaEntrance> self(this);
    luaEnv->AddLoader([self](std::string& name) -> std::optional<std::string> {
        if (LuaEntrance* entrance = self.Get()) return entrance->LuaLoader(name);
        return std::nullopt;
    });
    // Push and lua_getfield leave two values on the stack, and lua_pop removes both, so the stack
    // ends at its starting height.
    if (_package.IsTable()) {
        lua_State* L = luaEnv->state();
        _package.Push(L);
        lua_getfield(L, -1, "loaded");
        _loaded = LuaRef::FromStack(L, -1);
        lua_pop(L, 2);
    }
}

void LuaEntrance::LibRequire() {
    KDV_HOTPATCH(void, LuaEntrance, LibRequire);
    if (luaEnv) platform::script::Call(luaEnv->LoadString(kRequireChunk, "chunk"), std::string("ScriptUtil"));
}

// Throws without an environment, unlike LibRequire and FullGc, which then do nothing.
void LuaEntrance::Require(const std::string& assetName) {
    KDV_HOTPATCH(void, LuaEntrance, Require, assetName);
    if (!luaEnv) throw platform::script::LuaError("the Lua environment is not initialised");
    platform::script::Call(luaEnv->LoadString(kRequireChunk, "chunk"), assetName);
}

void LuaEntrance::StartGame() {
    KDV_HOTPATCH(void, LuaEntrance, StartGame);
    if (!luaEnv) throw platform::script::LuaError("the Lua environment is not initialised");
    // LuaStart is a global function, so the script that defines it must have been loaded before.
    luaEnv->DoString("LuaStart()", "chunk");
}

void LuaEntrance::FullGc() {
    KDV_HOTPATCH(void, LuaEntrance, FullGc);
    if (luaEnv) luaEnv->FullGc();
}

void LuaEntrance::Dispose() {
    KDV_HOTPATCH(void, LuaEntrance, Dispose);
    luaEnv.reset();  // forgets it only: the run keeps it open
}

// Rewrites name in place, so the caller sees the resolved path. UI.Main becomes
// Lua/UI/Main.lua.txt, and so does Lua.UI.Main.lua, whose prefix is not doubled and whose ending
// is cut. A name that already ends in .lua.txt is kept as it is.
std::optional<std::string> LuaEntrance::LuaLoader(std::string& name) {
    if (!EndsWith(name, ".lua.txt")) {
        sb.clear();
        if (!StartsWith(name, "Lua.")) sb += "Lua/";
        if (EndsWith(name, ".lua")) sb.append(name, 0, name.size() - 4);
        else sb += name;
        // Must run between cutting .lua and adding .lua.txt, or the dots of the ending would
        // become slashes too.
        std::replace(sb.begin(), sb.end(), '.', '/');
        sb += ".lua.txt";
        name = sb;
        sb.clear();
    }
    // Drops the 7 characters of Scripts and keeps the rest: ScriptsLua/UI/Main.lua.txt becomes
    // Lua/UI/Main.lua.txt.
    std::string assetName = StartsWith(name, "ScriptsLua/") ? name.substr(7) : name;
    ILuaScriptCache* cache = GetLuaScriptCache();
    std::optional<std::string> text = cache ? cache->PlainText(assetName) : std::nullopt;
    // A cache that is not registered and a script it does not have end the same way, with a logged
    // name and no text; an exception from PlainText passes through.
    if (!text) {
        EngineLog::Error("LuaLoader Error luaRequireName: " + assetName);
        return std::nullopt;
    }
    return text;
}

}  // namespace KDV::Lua
