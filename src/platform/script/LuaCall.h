#pragma once
#include <lua.hpp>

#include <functional>
#include <new>
#include <optional>
#include <string>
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
// The same with the handler already pushed below the function, at `handler`: it stays there
// after a call that succeeds; an error cuts the stack back to below it.
void ProtectedCallWith(lua_State* L, int handler, int nargs, int nresults);
// Pushes the traceback handler ProtectedCallWith expects.
void PushTraceback(lua_State* L);
[[noreturn]] void ThrowStateGone();
}  // namespace detail

namespace detail {
// A host callable kept in a closure's userdata: `call` reads the arguments from the stack, calls
// and pushes the results; `destroy` (null for trivially destructible ones) runs at collection.
struct ClosureHeader {
    int (*call)(lua_State* L, void* payload);
    void (*destroy)(void* payload);
};
inline void* PayloadOf(ClosureHeader* header) { return header + 1; }

// Pushes a userdata with room for a header and `size` bytes of payload; answers the header.
ClosureHeader* NewClosureStorage(lua_State* L, size_t size);
// Turns the userdata on top (its payload constructed) into a Lua function named `name` in errors.
void FinishClosure(lua_State* L, ClosureHeader* header, int (*call)(lua_State*, void*), void (*destroy)(void*),
                   const std::string& name);

template <class F>
void DestroyPayload(void* p) {
    static_cast<F*>(p)->~F();
}

// Pushes `f` as a Lua function whose body is `call(L, &f)`.
template <class F>
void PushStored(lua_State* L, F f, int (*call)(lua_State*, void*), const std::string& name) {
    static_assert(alignof(F) <= alignof(ClosureHeader), "payload over-aligned for a Lua userdata");
    ClosureHeader* header = NewClosureStorage(L, sizeof(F));
    new (PayloadOf(header)) F(std::move(f));
    FinishClosure(L, header, call, std::is_trivially_destructible_v<F> ? nullptr : &DestroyPayload<F>, name);
}

// Pushes a host closure as a Lua function. Host exceptions become Lua errors.
void PushClosure(lua_State* L, std::function<int(lua_State*)> fn);

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    using Function = std::function<R(A...)>;
    using Signature = R(A...);
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> {
    using Function = std::function<R(A...)>;
    using Signature = R(A...);
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> {
    using Function = std::function<R(A...)>;
    using Signature = R(A...);
};
}  // namespace detail

// Reads the arguments of `fn` from the stack starting at `first`, calls it, pushes its result.
template <class F, class... A, size_t... I>
auto InvokeWith(lua_State* L, int first, F& fn, std::index_sequence<I...>) {
    (void)L;
    (void)first;
    // braces: the arguments are read (and a bad one reported) left to right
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

namespace detail {
template <class F, class Sig>
struct CallableThunk;
template <class F, class R, class... A>
struct CallableThunk<F, R(A...)> {
    static int Call(lua_State* L, void* p) { return InvokeTyped<R, A...>(L, 1, *static_cast<F*>(p)); }
};

// Pushes a callable (lambda, function pointer, std::function) as a Lua function taking its
// parameters from argument 1 on; `name` is what argument errors call it.
template <class F>
void PushCallable(lua_State* L, F fn, const std::string& name) {
    using Fn = std::decay_t<F>;
    PushStored<Fn>(L, std::move(fn), &CallableThunk<Fn, typename CallableTraits<Fn>::Signature>::Call, name);
}
}  // namespace detail

namespace detail {
// Pushes the traceback handler, `fn` and the arguments and calls, leaving `nresults` results on
// the stack above the handler; answers the stack top from before, for the caller to restore.
template <class... A>
int PushAndCall(const LuaRef& fn, int nresults, A&&... args) {
    lua_State* L = fn.state();
    if (!L) ThrowStateGone();
    const int top = lua_gettop(L);
    PushTraceback(L);
    fn.Push(L);
    (Push(L, std::forward<A>(args)), ...);
    ProtectedCallWith(L, top + 1, sizeof...(A), nresults);
    return top;
}

struct StackRestore {
    lua_State* L;
    int top;
    ~StackRestore() { lua_settop(L, top); }
};
}  // namespace detail

// Calls a Lua function held by `fn` with host arguments; the first result converted to R.
template <class R = void, class... A>
R Call(const LuaRef& fn, A&&... args) {
    const int top = detail::PushAndCall(fn, std::is_void_v<R> ? 0 : 1, std::forward<A>(args)...);
    detail::StackRestore restore{fn.state(), top};
    if constexpr (!std::is_void_v<R>) return StackOf<R>::Get(fn.state(), -1);
}

namespace detail {
// How a callable takes a parameter declared as T: objects by const reference (a LuaRef
// argument then costs no registry reference per call), scalars and references as declared.
template <class T>
using ParamOf = std::conditional_t<std::is_reference_v<T> || std::is_scalar_v<T>, T, const T&>;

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
    constexpr int count = static_cast<int>(sizeof...(R));
    const int top = detail::PushAndCall(fn, count, std::forward<A>(args)...);
    detail::StackRestore restore{fn.state(), top};
    const int first = lua_gettop(fn.state()) - count + 1;
    return detail::ReadResults<R...>(fn.state(), first, std::index_sequence_for<R...>{});
}

// A Lua function as a host callable of shape Sig. Comparable by the Lua function it wraps.
template <class Sig>
class LuaCallable;

template <class R, class... A>
class LuaCallable<R(A...)> {
public:
    explicit LuaCallable(LuaRef fn) : fn_(std::move(fn)), key_{fn_.state(), fn_.Pointer()} {}
    R operator()(detail::ParamOf<A>... args) const { return Call<R>(fn_, args...); }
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
        if (auto* c = f.template target<LuaCallable<R(A...)>>()) {
            c->function().Push(L);
            return;
        }
        PushHost(L, f);
    }
    static std::function<R(A...)> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) ThrowArgError(L, i, "function");
        return LuaCallable<R(A...)>(LuaRef::FromStack(L, i));
    }
    static void PushHost(lua_State* L, std::function<R(A...)> f) {
        detail::PushStored(L, std::move(f), &detail::CallableThunk<std::function<R(A...)>, R(A...)>::Call, {});
    }
};

}  // namespace platform::script
