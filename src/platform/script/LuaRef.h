#pragma once
#include <lua.hpp>

#include <memory>
#include <string>

namespace platform::script {

// Owner of one Lua registry reference. Released with the handle; harmless when the Lua state
// is already gone (the handle holds the state weakly).
class LuaRef {
public:
    LuaRef() = default;
    // Takes a reference to the value at `index` of `L` (any thread of the state).
    static LuaRef FromStack(lua_State* L, int index);
    LuaRef(const LuaRef& other);
    LuaRef& operator=(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    // True while the state lives and the reference holds a non-nil value.
    bool Valid() const;
    explicit operator bool() const { return Valid(); }
    int Type() const;
    bool IsFunction() const { return Type() == LUA_TFUNCTION; }
    bool IsTable() const { return Type() == LUA_TTABLE; }
    // Pushes the value onto `L` (a thread of the same state); nil when the state is gone.
    void Push(lua_State* L) const;
    // The main state, or nullptr when gone.
    lua_State* state() const;
    // Identity of the referenced Lua value (tables and functions), for equality of delegates.
    const void* Pointer() const;
    // Raw equality of the two values.
    friend bool operator==(const LuaRef& a, const LuaRef& b);

    // t[key] with metamethods, run protected: a Lua error arrives as LuaError. nil-valued when
    // this is not indexable.
    LuaRef Get(const std::string& key) const;

    void Reset();

private:
    bool Holds() const { return ref_ != LUA_NOREF && ref_ != LUA_REFNIL && !state_.expired(); }

    std::weak_ptr<lua_State> state_;
    lua_State* L_ = nullptr;  // the state `state_` points at; used only while it lives
    int ref_ = LUA_NOREF;
};

}  // namespace platform::script
