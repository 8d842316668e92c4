#pragma once
#include <lua.hpp>

// ObjectExtention.IsNull for the scripts: true for nil and for any host object that is gone
// (a destroyed scene object, transform or component).
int LuaIsNull(lua_State* L);
