/*
 * Turns a Lua table into a list of text pairs with a fixed order, and back. Get picks one of two
 * readers by the table's shape: FromPairList keeps the given order and rejects repeated keys,
 * FromPlainTable walks with lua_next and sorts. Both read keys and values through RequireText,
 * which throws a BindError naming the outer argument. Push goes the other way into a plain table,
 * so order and null values do not survive a round trip.
 */
#include "platform/script/OrderedStringTable.h"

#include <algorithm>
#include <cstdio>

namespace platform::script {
namespace {

// The text of a string, number or boolean at `index`; none for any other type.
std::optional<std::string> ScalarText(lua_State* L, int index) {
    // Tests the exact type first, so lua_tolstring never meets a number: converting a key in place
    // would upset lua_next.
    switch (lua_type(L, index)) {
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, index, &n);
            return std::string(s, n);
        }
        case LUA_TNUMBER: {
            // Integers print in full; floats get 14 digits, so 0.1 is "0.1" and 3.0 is "3".
            if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
            char text[64];
            std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, index));
            return std::string(text);
        }
        case LUA_TBOOLEAN: return std::string(lua_toboolean(L, index) ? "true" : "false");
        default: return std::nullopt;
    }
}

std::string RequireText(lua_State* L, int index, int argIndex, const char* what) {
    auto text = ScalarText(L, index);
    if (!text)
        throw BindError(std::string("bad argument #") + std::to_string(argIndex) + " (" + what +
                        " must be a string, number or boolean, got " + luaL_typename(L, index) + ")");
    return *text;
}

// A non-empty sequence whose every item is a table: the ordered {key, value} form.
bool IsPairList(lua_State* L, int table) {
    const auto n = static_cast<lua_Integer>(lua_rawlen(L, table));
    // An empty table counts as plain, which gives the same empty result.
    if (n == 0) return false;
    for (lua_Integer k = 1; k <= n; ++k) {
        const bool isTable = lua_rawgeti(L, table, k) == LUA_TTABLE;
        lua_pop(L, 1);
        if (!isTable) return false;
    }
    return true;
}

OrderedStringTable::Dictionary FromPairList(lua_State* L, int table, int argIndex) {
    OrderedStringTable::Dictionary out;
    const auto n = static_cast<lua_Integer>(lua_rawlen(L, table));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, table, k);
        const int pair = lua_gettop(L);
        lua_rawgeti(L, pair, 1);
        std::string key = RequireText(L, -1, argIndex, "a key");
        std::optional<std::string> value;
        // {"a"} and {"a", nil} both give the key with a null value.
        if (lua_rawgeti(L, pair, 2) != LUA_TNIL) value = RequireText(L, -1, argIndex, "a value");
        lua_pop(L, 3);
        // Keys are compared as text, so 1 and "1" clash.
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == key; });
        if (same != out.end())
            throw BindError("bad argument #" + std::to_string(argIndex) + " (key '" + key + "' given twice)");
        out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

OrderedStringTable::Dictionary FromPlainTable(lua_State* L, int table, int argIndex) {
    OrderedStringTable::Dictionary out;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        std::string value = RequireText(L, -1, argIndex, "a value");
        std::string key = RequireText(L, -2, argIndex, "a key");
        // Drops the value only; lua_next needs the key to find the next entry.
        lua_pop(L, 1);
        out.emplace_back(std::move(key), std::move(value));
    }
    // Byte order of the text: "10" comes before "2".
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace

void OrderedStringTable::Push(lua_State* L, const Dictionary& d) {
    lua_createtable(L, 0, static_cast<int>(d.size()));
    for (const auto& [key, value] : d) {
        if (!value) continue;  // a Lua table cannot hold nil
        lua_pushlstring(L, key.data(), key.size());
        lua_pushlstring(L, value->data(), value->size());
        lua_rawset(L, -3);
    }
}

OrderedStringTable::Dictionary OrderedStringTable::Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_istable(L, index)) ThrowArgError(L, index, "table");
    // The readers push onto the stack, so a relative index would drift; `index` itself is kept for
    // error texts.
    const int table = lua_absindex(L, index);
    luaL_checkstack(L, 6, "string table");
    return IsPairList(L, table) ? FromPairList(L, table, index) : FromPlainTable(L, table, index);
}

}  // namespace platform::script
