#pragma once
#include <lua.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/script/ClassInfo.h"
#include "platform/script/LuaCall.h"

namespace platform::script {

namespace detail {
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    using Function = std::function<R(A...)>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> {
    using Function = std::function<R(A...)>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> {
    using Function = std::function<R(A...)>;
};

// Sets t[name] = the function on top of the stack (pops it), t being the registry ref `tableRef`.
void StoreInTable(lua_State* L, int tableRef, const std::string& name);
// The class table of a bound class (global, dotted names make nested tables); pushed.
void PushClassTable(lua_State* L, const std::string& name);
ClassInfo& RegisterClass(lua_State* L, const std::string& name, std::type_index type);
void SetBase(lua_State* L, ClassInfo& info, std::type_index base, void* (*toBase)(void*));
}  // namespace detail

// Fluent binder of one host class: BindClass<T>("Name").Method(...).Property(...)...
template <class T>
class ClassBinder {
public:
    ClassBinder(lua_State* L, ClassInfo& info) : L_(L), info_(info) {}

    template <class B>
    ClassBinder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        detail::SetBase(L_, info_, typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

    template <class R, class C, class... A>
    ClassBinder& Method(const std::string& name, R (C::*fn)(A...)) { return AddMethod<R, C, A...>(name, fn); }
    template <class R, class C, class... A>
    ClassBinder& Method(const std::string& name, R (C::*fn)(A...) const) { return AddMethod<R, C, A...>(name, fn); }
    // A free function or lambda whose first parameter is the object.
    template <class F>
    ClassBinder& Method(const std::string& name, F fn) {
        using Fn = typename detail::CallableTraits<F>::Function;
        Fn f(std::move(fn));
        detail::PushClosure(L_, [f](lua_State* L) { return Invoke(L, 1, f); });
        detail::StoreInTable(L_, info_.methodsRef, name);
        return *this;
    }

    template <class R, class C>
    ClassBinder& Property(const std::string& name, R (C::*getter)() const) {
        detail::PushClosure(L_, [getter](lua_State* L) {
            Push(L, (Self(L)->*getter)());
            return 1;
        });
        detail::StoreInTable(L_, info_.gettersRef, name);
        return *this;
    }
    template <class R, class C, class V, class SR>
    ClassBinder& Property(const std::string& name, R (C::*getter)() const, SR (C::*setter)(V)) {
        Property(name, getter);
        detail::PushClosure(L_, [setter](lua_State* L) {
            (Self(L)->*setter)(StackOf<V>::Get(L, 2));
            return 0;
        });
        detail::StoreInTable(L_, info_.settersRef, name);
        return *this;
    }
    // A read-only property computed by a callable taking the object.
    template <class F>
    ClassBinder& Property(const std::string& name, F getter) {
        using Fn = typename detail::CallableTraits<F>::Function;
        Fn g(std::move(getter));
        detail::PushClosure(L_, [g](lua_State* L) { return Invoke(L, 1, g); });
        detail::StoreInTable(L_, info_.gettersRef, name);
        return *this;
    }
    // A data member, read and written as a property of the same name.
    template <class V, class C>
    ClassBinder& Field(const std::string& name, V C::*member) {
        detail::PushClosure(L_, [member](lua_State* L) {
            Push(L, Self(L)->*member);
            return 1;
        });
        detail::StoreInTable(L_, info_.gettersRef, name);
        detail::PushClosure(L_, [member](lua_State* L) {
            Self(L)->*member = StackOf<V>::Get(L, 2);
            return 0;
        });
        detail::StoreInTable(L_, info_.settersRef, name);
        return *this;
    }

    // A static property: Class.name reads getter(), Class.name = v calls setter(v) when given.
    template <class G, class S = std::nullptr_t>
    ClassBinder& StaticProperty(const std::string& name, G getter, S setter = nullptr) {
        using GetFn = typename detail::CallableTraits<G>::Function;
        GetFn g(std::move(getter));
        detail::PushClosure(L_, [g](lua_State* L) { return Invoke(L, 1, g); });
        detail::StoreInTable(L_, info_.staticGettersRef, name);
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            using SetFn = typename detail::CallableTraits<S>::Function;
            SetFn st(std::move(setter));
            detail::PushClosure(L_, [st](lua_State* L) { return Invoke(L, 1, st); });
            detail::StoreInTable(L_, info_.staticSettersRef, name);
        }
        return *this;
    }

    // Numeric keys of a host list: obj[i] calls get(obj, i); #obj calls length(obj).
    template <class G, class N>
    ClassBinder& Indexer(G get, N length) {
        using GetFn = typename detail::CallableTraits<G>::Function;
        using LenFn = typename detail::CallableTraits<N>::Function;
        GetFn g(std::move(get));
        LenFn n(std::move(length));
        detail::PushClosure(L_, [g](lua_State* L) { return Invoke(L, 1, g); });
        info_.indexerRef = luaL_ref(L_, LUA_REGISTRYINDEX);
        detail::PushClosure(L_, [n](lua_State* L) { return Invoke(L, 1, n); });
        info_.lengthRef = luaL_ref(L_, LUA_REGISTRYINDEX);
        return *this;
    }

    template <class F>
    ClassBinder& StaticFunction(const std::string& name, F fn) {
        using Fn = typename detail::CallableTraits<F>::Function;
        Fn f(std::move(fn));
        detail::PushClassTable(L_, info_.name);
        detail::PushClosure(L_, [f](lua_State* L) { return Invoke(L, 1, f); });
        lua_setfield(L_, -2, name.c_str());
        lua_pop(L_, 1);
        return *this;
    }

    // An enumeration nested in the class table: Class.Name.Value.
    template <class E>
    ClassBinder& Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
        detail::PushClassTable(L_, info_.name + "." + name);
        for (const auto& [n, v] : values) {
            lua_pushinteger(L_, static_cast<lua_Integer>(v));
            lua_setfield(L_, -2, n);
        }
        lua_pop(L_, 1);
        return *this;
    }

private:
    static T* Self(lua_State* L) {
        T* self = static_cast<T*>(detail::ToObject(L, 1, typeid(T), false));
        return self;
    }
    template <class R, class C, class... A, class M>
    ClassBinder& AddMethod(const std::string& name, M fn) {
        static_assert(std::is_base_of_v<C, T>);
        detail::PushClosure(L_, [fn](lua_State* L) {
            T* self = Self(L);
            auto call = [self, fn](A... a) -> R { return (self->*fn)(std::forward<A>(a)...); };
            return InvokeTyped<R, A...>(L, 2, call);
        });
        detail::StoreInTable(L_, info_.methodsRef, name);
        return *this;
    }

    lua_State* L_;
    ClassInfo& info_;
};

}  // namespace platform::script
