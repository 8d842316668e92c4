/*
 * Reads and writes panel record values as fields of a Lua table. Each method leaves the Lua stack
 * as deep as it found it; without a Lua state or a table, reads give an empty string or 0 and
 * writes do nothing.
 */
#include "ui/panels/LuaPanelTypeInfo.h"

namespace KDV::UI {

namespace {
// Pushes table[key] raw (no metamethods) onto L; nil when the record is no table.
bool PushField(const platform::script::LuaRef& table, lua_State* L, const char* key) {
    // On true the caller has one value to pop; on false nothing was pushed.
    if (!table.IsTable()) return false;
    table.Push(L);
    lua_getfield(L, -1, key);
    lua_remove(L, -2);
    return true;
}
}  // namespace

std::string LuaPanelTypeInfo::ReadString(const char* key) const {
    lua_State* L = table_.state();
    if (!L || !PushField(table_, L, key)) return "";
    // Copied before the pop, after which Lua may collect the string. A number does not count as a
    // string here and reads as empty.
    std::string out = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return out;
}

int LuaPanelTypeInfo::ReadInt(const char* key) const {
    lua_State* L = table_.state();
    if (!L || !PushField(table_, L, key)) return 0;
    int isNum = 0;
    // Numeric strings convert too: "3" reads as 3, while nil or "abc" gives 0.
    const lua_Integer v = lua_tointegerx(L, -1, &isNum);
    lua_pop(L, 1);
    return isNum ? static_cast<int>(v) : 0;
}

void LuaPanelTypeInfo::WriteString(const char* key, const std::string& value) {
    lua_State* L = table_.state();
    if (!L || !table_.IsTable()) return;
    table_.Push(L);
    lua_pushstring(L, value.c_str());
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

void LuaPanelTypeInfo::WriteInt(const char* key, int value) {
    lua_State* L = table_.state();
    if (!L || !table_.IsTable()) return;
    table_.Push(L);
    lua_pushinteger(L, value);
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

}  // namespace KDV::UI
