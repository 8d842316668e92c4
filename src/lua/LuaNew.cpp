/*
 * Makes a script class's Lua object by calling its New, and hands back either a table or an empty
 * reference. Both public forms go through one template that picks between two routes. With
 * needRequire set, New is taken from the entrance's Loaded table, and when it is not a function
 * there, a small fixed chunk requires the path and calls New itself. Without it, New is looked up
 * on a global named after the script file.
 */
#include "lua/LuaNew.h"

#include "core/Debuger.h"
#include "lua/LuaEntrance.h"
#include "platform/script/LuaCall.h"

namespace KDV::Lua {

using platform::script::LuaRef;

namespace {

// Fixed chunk texts: the script path arrives as an argument, never as statement text.
const char* const kRequireNew =
    "local path, obj = ... "
    "local m = require(path) "
    "if m ~= nil and (type(m) == 'table' or type(m) == 'userdata') and m.New ~= nil then return m.New(obj) end";
const char* const kRequireNewPanel =
    "local path, obj, data = ... "
    "local m = require(path) "
    "if m ~= nil and (type(m) == 'table' or type(m) == 'userdata') and m.New ~= nil then return m.New(obj) end";

// Turns nil and every other non-table result into an empty reference, so callers need only one
// test for failure.
LuaRef TableOrNone(LuaRef value) { return value.IsTable() ? value : LuaRef(); }

// The module's New from the entrance's Loaded table, when that table is set and holds the path.
LuaRef NewFromLoaded(LuaEntrance& entrance, const std::string& luaPath) {
    if (!entrance.Loaded().IsTable()) return {};
    LuaRef module = entrance.Loaded().Get(luaPath);
    // A path that yields nothing here gives an empty reference, which sends Make on to the require
    // chunk.
    return module ? module.Get("New") : LuaRef();
}

LuaRef GlobalNew(platform::script::ScriptEnv& env, const std::string& className) {
    LuaRef cls = env.Global(className);
    LuaRef fn = cls ? cls.Get("New") : LuaRef();
    // Filtering on function type lets the caller's single test cover a missing class, a missing
    // New and a New that is not a function.
    return fn.IsFunction() ? fn : LuaRef();
}

template <class... Extra>
LuaRef Make(const std::string& luaPath, platform::engine::SceneObject* go, bool needRequire, const char* chunkText,
            const std::string& chunkName, const Extra&... extra) {
    LuaEntrance* entrance = LuaEntrance::Instance();
    platform::script::ScriptEnv* env = entrance ? entrance->GetLuaEnv() : nullptr;
    if (!env) return {};
    if (needRequire) {
        if (LuaRef fn = NewFromLoaded(*entrance, luaPath); fn.IsFunction())
            return TableOrNone(platform::script::Call<LuaRef>(fn, go));
        LuaRef chunk;
        try {
            // A chunk that fails to load is logged and ends in an empty reference; this catch
            // covers loading only, since the call runs after it.
            chunk = env->LoadString(chunkText, chunkName);
        } catch (const platform::script::LuaError&) {
            Debuger::LogError(luaPath + " --> lua entity script is error!!!");
            return {};
        }
        return TableOrNone(platform::script::Call<LuaRef>(chunk, luaPath, go, extra...));
    }
    std::string className = LuaNew::GetLuaClassName(luaPath);
    LuaRef fn = GlobalNew(*env, className);
    if (!fn) {
        Debuger::LogError(className + " --> lua entity script is error!!!");
        return {};
    }
    return TableOrNone(platform::script::Call<LuaRef>(fn, go, extra...));
}

}  // namespace

std::string LuaNew::GetLuaClassName(const std::string& luaPath) {
    size_t slash = luaPath.rfind('/');
    std::string file = slash == std::string::npos ? luaPath : luaPath.substr(slash + 1);
    // For "UI/Bag/BagPanel.lua.txt" the part after the last slash is "BagPanel.lua.txt", and the
    // cut at its first dot leaves "BagPanel". With no dot, find returns npos and the whole file
    // name is kept.
    return file.substr(0, file.find('.'));
}

LuaRef LuaNew::GetLuaNewTable(const std::string& luaPath, platform::engine::SceneObject* go, bool needRequire) {
    return Make(luaPath, go, needRequire, kRequireNew, luaPath + ".lua.txt");
}

LuaRef LuaNew::GetLuaNewTable(const std::string& luaPath, platform::engine::SceneObject* go, const LuaRef& uIPanelData,
                              bool needRequire) {
    return Make(luaPath, go, needRequire, kRequireNewPanel, "LuaEntity", uIPanelData);
}

}  // namespace KDV::Lua
