/*
 * Looks up a Lua object's life functions by name and keeps them as C++ callables.
 */
#include "lua/LuaObjectHooks.h"

#include "platform/script/LuaCall.h"

namespace KDV::Lua {

namespace {
LuaObjectHooks::Act ReadHook(const platform::script::LuaRef& object, const char* name) {
    platform::script::LuaRef fn = object.Get(name);
    // A field that is absent or not a function becomes an empty hook, which CallIfSet then skips.
    if (!fn.IsFunction()) return nullptr;
    return platform::script::LuaCallable<void(const platform::script::LuaRef&)>(std::move(fn));
}
}  // namespace

// Each hook is assigned even when nothing is found, so reading a second object leaves no hook of
// the first behind.
void LuaObjectHooks::Read(const platform::script::LuaRef& object) {
    luaAwake = ReadHook(object, "Awake");
    luaStart = ReadHook(object, "Start");
    luaOnEnable = ReadHook(object, "OnEnable");
    luaOnDisable = ReadHook(object, "OnDisable");
    luaEntityBaseDispose = ReadHook(object, "Dispose");
}

}  // namespace KDV::Lua
