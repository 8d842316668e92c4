/*
 * Holds Lua values from C++ by slots in the Lua registry, tied to a weak pointer to the state so
 * that a handle which outlives the state reads as nil. FromStack makes a slot, a copy makes a
 * second slot for the same value, a move hands the slot over and Reset frees it. Readers check
 * state() or Holds() first, then push the value, look at it and pop it, which leaves the stack as
 * they found it.
 */
#include "platform/script/LuaRef.h"

#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"

namespace platform::script {

LuaRef LuaRef::FromStack(lua_State* L, int index) {
    LuaRef r;
    ScriptEnv* env = ScriptEnv::FromState(L);
    if (!env) return r;
    lua_pushvalue(L, index);
    r.ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    r.state_ = env->sharedState();
    // The environment's main state, not `L`: `L` may be a coroutine that is collected while the
    // handle lives.
    r.L_ = env->state();
    return r;
}

LuaRef::LuaRef(const LuaRef& other) : state_(other.state_), L_(other.L_) {
    if (other.Holds()) {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, other.ref_);
        ref_ = luaL_ref(L_, LUA_REGISTRYINDEX);
    } else {
        // nil needs no slot of its own; a handle whose state is gone copies as empty.
        ref_ = other.ref_ == LUA_REFNIL ? LUA_REFNIL : LUA_NOREF;
    }
}

LuaRef& LuaRef::operator=(const LuaRef& other) {
    if (this != &other) {
        LuaRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LuaRef::LuaRef(LuaRef&& other) noexcept : state_(std::move(other.state_)), L_(other.L_), ref_(other.ref_) {
    other.ref_ = LUA_NOREF;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        L_ = other.L_;
        ref_ = other.ref_;
        other.ref_ = LUA_NOREF;
    }
    return *this;
}

LuaRef::~LuaRef() { Reset(); }

void LuaRef::Reset() {
    if (Holds()) luaL_unref(L_, LUA_REGISTRYINDEX, ref_);
    ref_ = LUA_NOREF;
    state_.reset();
    L_ = nullptr;
}

lua_State* LuaRef::state() const { return state_.expired() ? nullptr : L_; }

bool LuaRef::Valid() const { return Type() != LUA_TNIL && Type() != LUA_TNONE; }

int LuaRef::Type() const {
    lua_State* L = state();
    if (!L || ref_ == LUA_NOREF || ref_ == LUA_REFNIL) return LUA_TNIL;
    int t = lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_pop(L, 1);
    return t;
}

void LuaRef::Push(lua_State* L) const {
    if (Holds()) lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    else lua_pushnil(L);
}

const void* LuaRef::Pointer() const {
    lua_State* L = state();
    if (!L) return nullptr;
    Push(L);
    const void* p = lua_topointer(L, -1);
    lua_pop(L, 1);
    return p;
}

LuaRef LuaRef::Get(const std::string& key) const {
    lua_State* L = state();
    if (!L) return {};
    int t = Type();
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) return {};
    int top = lua_gettop(L);
    // Runs as a C function with the table and key as arguments 1 and 2, so an error from __index
    // is raised inside the protected call.
    lua_pushcfunction(L, [](lua_State* S) -> int {
        lua_gettable(S, 1);
        return 1;
    });
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    detail::ProtectedCall(L, 2, 1);
    LuaRef value = FromStack(L, -1);
    lua_settop(L, top);
    return value;
}

bool operator==(const LuaRef& a, const LuaRef& b) {
    lua_State* L = a.state();
    // Handles of two states, or of a dead one, are equal only when neither holds a value.
    if (!L || L != b.state()) return !a.Valid() && !b.Valid();
    a.Push(L);
    b.Push(L);
    bool eq = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return eq;
}

}  // namespace platform::script
