/*
 * Adds a null test for scripts to the ObjectExtention class table, as a raw Lua function so that
 * it can take any kind of argument.
 */
#include "core/ObjectExtention_lua.h"

#include "core/CoreBindings_lua.h"
#include "core/ObjectExtention.h"
#include "platform/script/ClassBinder.h"
#include "platform/script/LuaStack.h"

int LuaIsNull(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_pushboolean(L, 1);
        return 1;
    }
    auto* box = platform::script::detail::ToBox(L, 1);
    // A value for which ToBox gives no box counts as not null.
    lua_pushboolean(L, box && !box->Alive());
    return 1;
}

namespace KDV::Lua {

void BindObjectExtention(platform::script::ScriptEnv& env) {
    // Has to come first: the code below fetches the class table by its global name.
    env.BindClass<ObjectExtention>("ObjectExtention");
    lua_State* L = env.state();
    lua_getglobal(L, "ObjectExtention");
    lua_pushcfunction(L, &LuaIsNull);
    lua_setfield(L, -2, "IsNull");
    lua_pop(L, 1);
}

}  // namespace KDV::Lua
