/*
 * Copies a container's entries into a Lua table, keyed by name, then adds the red point list and
 * its count.
 */
#include "lua/ObjectContainer.h"

#include "platform/script/HotPatch.h"
#include "platform/script/LuaStack.h"

namespace KDV::Lua {

ObjectContainer::RedPoint::RedPointData ObjectContainer::RedPoint::RedPointData::CopyAndChangeDynamic() const {
    RedPointData copy = *this;
    copy.isDynamicUISub = false;
    copy.uiSubGameObject = nullptr;
    return copy;
}

void ObjectContainer::SetLuaTable(const platform::script::LuaRef& table) {
    KDV_HOTPATCH(void, ObjectContainer, SetLuaTable, table);
    if (!table.IsTable()) return;
    lua_State* L = table.state();
    // The table stays on the stack throughout; with a key and a value above it, it sits at index
    // -3.
    table.Push(L);
    for (const auto& inject : injects) {
        lua_pushlstring(L, inject.n.data(), inject.n.size());
        platform::script::Push(L, inject.o);
        // Raw sets bypass any __newindex metamethod, and for equal keys the later write wins, so
        // extraParams override injects.
        lua_rawset(L, -3);
    }
    for (const auto& param : extraParams) {
        lua_pushlstring(L, param.key.data(), param.key.size());
        platform::script::Push(L, param.value);
        lua_rawset(L, -3);
    }
    lua_pushstring(L, "RedPoint");
    platform::script::Push(L, redPoints);
    lua_rawset(L, -3);
    lua_pushstring(L, "RedPointCount");
    // The count is fixed at this moment, while the list itself is shared.
    lua_pushinteger(L, static_cast<lua_Integer>(redPoints->size()));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

}  // namespace KDV::Lua
