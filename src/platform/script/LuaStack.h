/*
 * Converts values between C++ and the Lua stack, chosen at compile time: the type picks a Stack
 * specialisation, whose Push adds one value and whose Get reads a slot without removing it.
 * Containers, optionals and references build on the specialisation of their element type, so
 * conversions nest. Objects of bound classes travel as boxes through the detail functions, which
 * receive the pointer, its identity, its type and whichever owner is known. Wrong types are
 * reported by C++ exceptions of the BindError family.
 */
#pragma once
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"
#include "platform/script/ClassInfo.h"
#include "platform/script/LuaRef.h"

namespace platform::script {

// A wrong argument from a script; the binder turns it into a Lua error.
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A wrong argument at a stack position; a bound function's error names the function.
class ArgError : public BindError {
public:
    ArgError(int index, std::string expected, std::string got);
    int index() const { return index_; }
    const std::string& expected() const { return expected_; }
    const std::string& got() const { return got_; }

private:
    int index_;
    std::string expected_;
    std::string got_;
};

std::string TypeNameAt(lua_State* L, int index);
[[noreturn]] void ThrowArgError(lua_State* L, int index, const char* expected);

// Moves host values onto the Lua stack and back. Specialised per kind of type below.
template <class T, class Enable = void>
struct Stack;

// Follows Lua truth, so Get accepts any type: nil, false and an empty slot are false, while 0 is
// true.
template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Get(lua_State* L, int i) { return lua_toboolean(L, i); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // A uint64_t above the largest lua_Integer shows up in Lua as a negative number.
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static T Get(lua_State* L, int i) {
        int isnum = 0;
        // Also takes floats with an integral value and strings that convert: 3.0 and "3" give 3,
        // while 3.5 sets isnum to 0.
        lua_Integer v = lua_tointegerx(L, i, &isnum);
        if (!isnum) ThrowArgError(L, i, "integer");
        // The cast narrows to T, so 300 read as uint8_t gives 44.
        return static_cast<T>(v);
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static T Get(lua_State* L, int i) {
        int isnum = 0;
        lua_Integer v = lua_tointegerx(L, i, &isnum);
        if (!isnum) ThrowArgError(L, i, "enum value");
        return static_cast<T>(v);
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Get(lua_State* L, int i) {
        int isnum = 0;
        lua_Number v = lua_tonumberx(L, i, &isnum);
        if (!isnum) ThrowArgError(L, i, "number");
        return static_cast<T>(v);
    }
};

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string Get(lua_State* L, int i) {
        // lua_tolstring gives null for nil, booleans and tables, and a std::string must not be
        // built from null.
        if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER) ThrowArgError(L, i, "string");
        size_t n = 0;
        // Turns a number into a string in the stack slot itself, so this Get must not run on a key
        // during lua_next.
        const char* s = lua_tolstring(L, i, &n);
        return std::string(s, n);
    }
};

template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) lua_pushstring(L, v);
        else lua_pushnil(L);
    }
};

template <>
struct Stack<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <>
struct Stack<LuaRef> {
    static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
    static LuaRef Get(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
};

template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) Stack<T>::Push(L, *v);
        else lua_pushnil(L);
    }
    static std::optional<T> Get(lua_State* L, int i) {
        // A missing argument and an explicit nil both mean no value; anything else has to satisfy
        // T.
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Stack<T>::Get(L, i);
    }
};

// Host objects of bound classes.
template <class T>
const void* IdentityOf(T* p) {
    // dynamic_cast to void gives the start of the complete object, so one object reached through
    // two different base pointers has one identity.
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(p);
    else return p;
}

template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
    static void Push(lua_State* L, T* p) {
        if (!p) {
            lua_pushnil(L);
            return;
        }
        if constexpr (std::is_base_of_v<platform::engine::Object, T>) {
            auto* o = static_cast<platform::engine::Object*>(p);
            // A destroyed engine object reaches scripts as nil even while C++ still points at it.
            if (o->IsDestroyed()) {
                lua_pushnil(L);
                return;
            }
            // Engine objects are boxed with a weak pointer and no strong owner, so a script does
            // not keep them alive.
            detail::PushObject(L, p, IdentityOf(p), typeid(T), nullptr, o->weak_from_this(), true);
        } else {
            // A plain pointer has no owner to record: the object must outlive its use from Lua.
            detail::PushObject(L, p, IdentityOf(p), typeid(T), nullptr, {}, false);
        }
    }
    static T* Get(lua_State* L, int i) { return static_cast<T*>(detail::ToObject(L, i, typeid(T), true)); }
};

template <class T>
struct Stack<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& p) {
        if (!p) {
            lua_pushnil(L);
            return;
        }
        if constexpr (std::is_base_of_v<platform::engine::Object, T>) {
            // Goes the weak way as well: a shared_ptr to an engine object gives Lua no ownership.
            Stack<T*>::Push(L, p.get());
        } else {
            // `p` goes along as the strong owner, which is what lets Get hand out a shared_ptr
            // later.
            detail::PushObject(L, p.get(), IdentityOf(p.get()), typeid(T), p, {}, false);
        }
    }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        T* raw = Stack<T*>::Get(L, i);
        if (!raw) return nullptr;
        Box* box = detail::ToBox(L, i);
        if constexpr (std::is_base_of_v<platform::engine::Object, T>) {
            // The aliasing constructor shares the ownership recorded in the box but points at
            // `raw`, the address found for T.
            return std::shared_ptr<T>(box->weak.lock(), raw);
        } else {
            // Boxes pushed from a raw pointer have no owner, so no shared_ptr can be made from
            // them.
            if (!box->strong) throw BindError("object is not shared");
            return std::shared_ptr<T>(box->strong, raw);
        }
    }
};

template <class T>
struct Stack<platform::engine::Ref<T>> {
    static void Push(lua_State* L, const platform::engine::Ref<T>& r) { Stack<T*>::Push(L, r.Get()); }
    static platform::engine::Ref<T> Get(lua_State* L, int i) { return platform::engine::Ref<T>(Stack<T*>::Get(L, i)); }
};

// Lists as Lua arrays (1-based), maps as tables.
template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            Stack<T>::Push(L, v[k]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
        }
    }
    static std::vector<T> Get(lua_State* L, int i) {
        if (!lua_istable(L, i)) ThrowArgError(L, i, "table");
        std::vector<T> out;
        // Raw length: metamethods are not asked, and an array with holes may end at one of them.
        lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
        // Elements are pushed while the table is read, which would shift a negative index.
        int abs = lua_absindex(L, i);
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, abs, k);
            out.push_back(Stack<T>::Get(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
};

template <class K, class V>
struct Stack<std::map<K, V>> {
    static void Push(lua_State* L, const std::map<K, V>& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            Stack<K>::Push(L, k);
            Stack<V>::Push(L, v);
            lua_rawset(L, -3);
        }
    }
};

// Engine value types as tables {x=, y=, z=, ...}.
template <>
struct Stack<platform::engine::Vector2> {
    static void Push(lua_State* L, const platform::engine::Vector2& v);
    static platform::engine::Vector2 Get(lua_State* L, int i);
};
template <>
struct Stack<platform::engine::Vector3> {
    static void Push(lua_State* L, const platform::engine::Vector3& v);
    static platform::engine::Vector3 Get(lua_State* L, int i);
};

// Push deduces types such as `const int&`; without stripping them no specialisation would match.
template <class T>
using StackOf = Stack<std::remove_cv_t<std::remove_reference_t<T>>>;

template <class T>
void Push(lua_State* L, T&& v) {
    StackOf<T>::Push(L, std::forward<T>(v));
}

}  // namespace platform::script
