#pragma once
#include "platform/engine/scene/Routine.h"
#include "platform/script/LuaRef.h"
#include "platform/script/LuaStack.h"

namespace platform::script {

// A Lua function driven as a resumable routine on the engine's routine runner. Each
// coroutine.yield waits: a number → that many seconds of scaled time; anything else → the next
// frame. A Lua error ends the routine with a LuaError.
platform::engine::Routine MakeLuaRoutine(LuaRef function);

template <>
struct Stack<platform::engine::Routine> {
    static platform::engine::Routine Get(lua_State* L, int i) {
        if (!lua_isfunction(L, i)) ThrowArgError(L, i, "function");
        return MakeLuaRoutine(LuaRef::FromStack(L, i));
    }
};

}  // namespace platform::script
