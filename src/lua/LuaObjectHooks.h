#pragma once
#include <functional>

#include "platform/script/LuaRef.h"

namespace KDV::Lua {

// The five life hooks a script-backed component reads from its Lua object.
struct LuaObjectHooks {
    // The object is lent to the call: no registry reference is made per call.
    using Act = std::function<void(const platform::script::LuaRef&)>;
    Act luaAwake, luaStart, luaOnEnable, luaOnDisable, luaEntityBaseDispose;

    // Reads "Awake", "Start", "OnEnable", "OnDisable" and "Dispose"; a missing one stays empty.
    void Read(const platform::script::LuaRef& object);
    static void CallIfSet(const Act& hook, const platform::script::LuaRef& object) {
        if (hook) hook(object);
    }
};

}  // namespace KDV::Lua
