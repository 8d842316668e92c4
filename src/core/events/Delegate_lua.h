/*
 * Converts untyped event arguments and delegates between C++ and the Lua stack. Stack<EventArg>
 * chooses the conversion at run time from what the value holds, in both directions.
 * Stack<Delegate> wraps a Lua function as a callable with a script identity, and gives a C++
 * delegate to Lua as a closure.
 */
#pragma once
#include "core/events/Delegate.h"
#include "core/events/EventArg.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaStack.h"

// How the script bridge moves core delegates and untyped arguments. A Lua function becomes a
// Delegate whose identity is the Lua function, so the same function removes what it added.
namespace platform::script {

template <>
struct Stack<EventArg> {
    static void Push(lua_State* L, const EventArg& a) {
        const auto& v = a.value();
        if (std::holds_alternative<bool>(v)) lua_pushboolean(L, std::get<bool>(v));
        else if (std::holds_alternative<int64_t>(v)) lua_pushinteger(L, std::get<int64_t>(v));
        else if (std::holds_alternative<double>(v)) lua_pushnumber(L, std::get<double>(v));
        else if (std::holds_alternative<std::string>(v)) Stack<std::string>::Push(L, std::get<std::string>(v));
        else if (std::holds_alternative<EventArg::EngineObject>(v))
            Stack<platform::engine::Object*>::Push(L, a.AsEngineObject());
        else if (std::holds_alternative<EventArg::HostObject>(v)) {
            // A shared_ptr<void> no longer tells the object's type, so typeid(void) is all that
            // can be passed along with it.
            const auto& p = std::get<EventArg::HostObject>(v);
            detail::PushObject(L, p.get(), p.get(), typeid(void), p, {}, false);
        } else lua_pushnil(L);
    }
    static EventArg Get(lua_State* L, int i) {
        switch (lua_type(L, i)) {
            case LUA_TNONE:
            case LUA_TNIL: return {};
            case LUA_TBOOLEAN: return EventArg(static_cast<bool>(lua_toboolean(L, i)));
            case LUA_TNUMBER:
                // Lua keeps integers and floats apart: 3 becomes an int64_t and 3.0 a double, so
                // Push can later return the same subtype.
                if (lua_isinteger(L, i)) return EventArg(static_cast<int64_t>(lua_tointeger(L, i)));
                return EventArg(static_cast<double>(lua_tonumber(L, i)));
            case LUA_TSTRING: return EventArg(Stack<std::string>::Get(L, i));
            case LUA_TUSERDATA:
                if (Box* box = detail::ToBox(L, i)) {
                    // The box holds an engine object weakly and can outlive it; a dead or
                    // destroyed object becomes a nil argument instead of an error.
                    if (box->engineObject) {
                        auto alive = box->weak.lock();
                        return EventArg(alive && !alive->IsDestroyed() ? alive.get() : nullptr);
                    }
                    // The aliasing constructor shares ownership with box->strong but points at
                    // box->ptr, so the object lives as long as the argument does.
                    if (box->strong) return EventArg(std::shared_ptr<void>(box->strong, box->ptr));
                }
                break;
            default: break;
        }
        // Reached by tables, functions, threads, light userdata, and userdata with neither an
        // engine object nor a strong owner.
        ThrowArgError(L, i, "nil, boolean, number, string or host object");
    }
};

template <class... Args>
struct Stack<Delegate<Args...>> {
    static Delegate<Args...> Get(lua_State* L, int i) {
        // Nil gives an empty delegate, which EventTable::Add accepts without adding a listener.
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) ThrowArgError(L, i, "function");
        LuaCallable<void(Args...)> callable(LuaRef::FromStack(L, i));
        // The key has to be read before the callable is moved into the delegate below.
        DelegateIdentity id;
        id.kind = DelegateIdentity::Kind::Script;
        id.target = callable.key().state;
        id.method = {reinterpret_cast<std::uintptr_t>(callable.key().function), 0};
        return Delegate<Args...>::FromIdentity(id, std::move(callable));
    }
    static void Push(lua_State* L, const Delegate<Args...>& d) {
        if (!d) {
            lua_pushnil(L);
            return;
        }
        // The closure owns a copy of the delegate, and `call` refers to that copy for one
        // invocation only. A member or free-function delegate that Get reads back from Lua has a
        // Script identity, so it no longer equals the original.
        detail::PushClosure(L, [d](lua_State* S) {
            std::function<void(Args...)> call = [&d](Args... a) { d(std::forward<Args>(a)...); };
            return Invoke(S, 1, call);
        });
    }
};

}  // namespace platform::script
