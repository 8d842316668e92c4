/*
 * Reaches the script's table through the Lua stack, and each call pops what it pushed so the stack
 * stays balanced.
 */
#include "world/map/LuaLocation.h"

#include <climits>
#include <cmath>

namespace Game {

int LuaLocation::Read(const char* key) const {
    lua_State* L = table_.state();
    if (!L || !table_.IsTable()) return 0;
    table_.Push(L);
    lua_getfield(L, -1, key);
    int isNumber = 0;
    // A numeric string converts too, so "12" reads as 12.
    const lua_Number v = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 2);
    if (!isNumber || !std::isfinite(v)) return 0;
    const lua_Number n = std::nearbyint(v);
    // Casting a value outside int's range would be undefined.
    if (n < INT_MIN || n > INT_MAX) return 0;
    return static_cast<int>(n);
}

void LuaLocation::Write(const char* key, int value) {
    lua_State* L = table_.state();
    if (!L || !table_.IsTable()) return;
    table_.Push(L);
    lua_pushinteger(L, value);
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

}  // namespace Game
