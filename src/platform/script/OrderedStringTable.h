#pragma once
#include <lua.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/script/LuaStack.h"

namespace platform::script {

// An ordered string dictionary (pairs in insertion order, a value may be null) to and from a
// Lua table. From Lua either a list of {key, value} pairs, whose order is kept, or a plain
// table, whose keys Lua keeps in no order and which are therefore taken sorted by key text.
// Numbers and booleans become their text; any other key or value is an argument error.
struct OrderedStringTable {
    using Dictionary = std::vector<std::pair<std::string, std::optional<std::string>>>;
    static void Push(lua_State* L, const Dictionary& d);
    static Dictionary Get(lua_State* L, int index);
};

template <>
struct Stack<OrderedStringTable::Dictionary> {
    static void Push(lua_State* L, const OrderedStringTable::Dictionary& d) { OrderedStringTable::Push(L, d); }
    static OrderedStringTable::Dictionary Get(lua_State* L, int i) { return OrderedStringTable::Get(L, i); }
};

}  // namespace platform::script
