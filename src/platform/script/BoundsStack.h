#pragma once
#include "platform/engine/math/Bounds.h"
#include "platform/script/LuaStack.h"

namespace platform::script {

// A box as the table {center = {x, y, z}, size = {x, y, z}}; a missing part reads as zero.
template <>
struct Stack<platform::engine::Bounds> {
    static void Push(lua_State* L, const platform::engine::Bounds& b) {
        lua_createtable(L, 0, 2);
        Stack<platform::engine::Vector3>::Push(L, b.center);
        lua_setfield(L, -2, "center");
        Stack<platform::engine::Vector3>::Push(L, b.size);
        lua_setfield(L, -2, "size");
    }
    static platform::engine::Bounds Get(lua_State* L, int i) {
        if (!lua_istable(L, i)) ThrowArgError(L, i, "Bounds");
        const int abs = lua_absindex(L, i);
        platform::engine::Bounds b;
        lua_getfield(L, abs, "center");
        if (!lua_isnil(L, -1)) b.center = Stack<platform::engine::Vector3>::Get(L, -1);
        lua_getfield(L, abs, "size");
        if (!lua_isnil(L, -1)) b.size = Stack<platform::engine::Vector3>::Get(L, -1);
        lua_pop(L, 2);
        return b;
    }
};

}  // namespace platform::script
