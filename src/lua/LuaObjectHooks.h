#pragma once
#include <functional>

#include "platform/script/LuaRef.h"

namespace KDV::Lua {

// The five life hooks a script-backed component reads from its Lua object.
struct LuaObjectHooks {
    using Act = std::function<void(platform::script::LuaRef)>;
    Act luaAwake, luaStart, luaOnEnable, luaOnDisable, luaEntityBaseDispose;

    // Reads "Awake", "Start", "OnEnable", "OnDisable" and "Dispose"; a missing one stays empty.
    void Read(const platform::script::LuaRef& object);
    static void CallIfSet(const Act& hook, const platform::script::LuaRef& object) {
        if (hook) hook(object);
    }
};

}  // namespace KDV::Lua
