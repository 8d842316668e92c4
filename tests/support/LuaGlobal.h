#pragma once
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"

namespace kdvtest {

// A global of the scripts' environment read as a host value.
template <class T>
T LuaGlobal(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    T v = platform::script::StackOf<T>::Get(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}

}  // namespace kdvtest
