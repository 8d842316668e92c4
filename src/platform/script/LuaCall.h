#pragma once
#include <lua.hpp>

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/script/LuaError.h"
#include "platform/script/LuaFunctionKey.h"
#include "platform/script/LuaRef.h"
#include "platform/script/LuaStack.h"

namespace platform::script {

namespace detail {
// lua_pcall with a traceback handler; on error pops it and throws LuaError.
void ProtectedCall(lua_State* L, int nargs, int nresults);
[[noreturn]] void ThrowStateGone();
}  // namespace detail

namespace detail {
// Pushes a host closure as a Lua function. Host exceptions become Lua errors.
void PushClosure(lua_State* L, std::function<int(lua_State*)> fn);
}  // namespace detail

// Reads the arguments of `fn` from the stack starting at `first`, calls it, pushes its result.
template <class F, class... A, size_t... I>
auto InvokeWith(lua_State* L, int first, F& fn, std::index_sequence<I...>) {
    (void)L;
    (void)first;
    std::tuple<std::remove_cv_t<std::remove_reference_t<A>>...> args{
        StackOf<A>::Get(L, first + static_cast<int>(I))...};
    return fn(std::forward<A>(std::get<I>(args))...);
}

template <class R, class... A, class F>
int InvokeTyped(lua_State* L, int first, F& fn) {
    if constexpr (std::is_void_v<R>) {
        InvokeWith<F, A...>(L, first, fn, std::index_sequence_for<A...>{});
        return 0;
    } else {
        Push(L, InvokeWith<F, A...>(L, first, fn, std::index_sequence_for<A...>{}));
        return 1;
    }
}

template <class R, class... A>
int Invoke(lua_State* L, int first, const std::function<R(A...)>& fn) {
    return InvokeTyped<R, A...>(L, first, fn);
}

// Calls a Lua function held by `fn` with host arguments; the first result converted to R.
template <class R = void, class... A>
R Call(const LuaRef& fn, A&&... args) {
    lua_State* L = fn.state();
    if (!L) detail::ThrowStateGone();
    int top = lua_gettop(L);
    fn.Push(L);
    (Push(L, std::forward<A>(args)), ...);
    if constexpr (std::is_void_v<R>) {
        detail::ProtectedCall(L, sizeof...(A), 0);
        lua_settop(L, top);
    } else {
        detail::ProtectedCall(L, sizeof...(A), 1);
        struct Restore { lua_State* L; int top; ~Restore() { lua_settop(L, top); } } restore{L, top};
        return StackOf<R>::Get(L, -1);
    }
}

namespace detail {
template <class... R, size_t... I>
std::tuple<R...> ReadResults(lua_State* L, int first, std::index_sequence<I...>) {
    return std::tuple<R...>{StackOf<R>::Get(L, first + static_cast<int>(I))...};
}
}  // namespace detail

// Calls a Lua function with host arguments and converts its first sizeof...(R) results (a
// missing result reads as nil).
template <class... R, class... A>
std::tuple<R...> CallResults(const LuaRef& fn, A&&... args) {
    static_assert(sizeof...(R) > 0, "name the results");
    lua_State* L = fn.state();
    if (!L) detail::ThrowStateGone();
    int top = lua_gettop(L);
    fn.Push(L);
    (Push(L, std::forward<A>(args)), ...);
    detail::ProtectedCall(L, sizeof...(A), static_cast<int>(sizeof...(R)));
    struct Restore { lua_State* L; int top; ~Restore() { lua_settop(L, top); } } restore{L, top};
    return detail::ReadResults<R...>(L, top + 1, std::index_sequence_for<R...>{});
}

// A Lua function as a host callable of shape Sig. Comparable by the Lua function it wraps.
template <class Sig>
class LuaCallable;

template <class R, class... A>
class LuaCallable<R(A...)> {
public:
    explicit LuaCallable(LuaRef fn) : fn_(std::move(fn)), key_{fn_.state(), fn_.Pointer()} {}
    R operator()(A... args) const { return Call<R>(fn_, std::forward<A>(args)...); }
    const LuaFunctionKey& key() const { return key_; }
    const LuaRef& function() const { return fn_; }
    friend bool operator==(const LuaCallable& a, const LuaCallable& b) { return a.key_ == b.key_; }

private:
    LuaRef fn_;
    LuaFunctionKey key_;
};

// The Lua function behind a std::function made from a Lua function, if it is one.
template <class R, class... A>
std::optional<LuaFunctionKey> LuaKeyOf(const std::function<R(A...)>& f) {
    if (auto* c = f.template target<LuaCallable<R(A...)>>()) return c->key();
    return std::nullopt;
}

// Two std::functions made from the same Lua function compare equal.
template <class R, class... A>
bool SameLuaFunction(const std::function<R(A...)>& a, const std::function<R(A...)>& b) {
    auto ka = LuaKeyOf(a);
    return ka && ka == LuaKeyOf(b);
}

template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    static void Push(lua_State* L, const std::function<R(A...)>& f) {
        if (auto* c = f.template target<LuaCallable<R(A...)>>()) { c->function().Push(L); return; }
        PushHost(L, f);
    }
    static std::function<R(A...)> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) ThrowArgError(L, i, "function");
        return LuaCallable<R(A...)>(LuaRef::FromStack(L, i));
    }
    static void PushHost(lua_State* L, std::function<R(A...)> f) {
        detail::PushClosure(L, [f = std::move(f)](lua_State* S) { return Invoke(S, 1, f); });
    }
};

}  // namespace platform::script
