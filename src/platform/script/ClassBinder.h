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
// Sets t[name] = the function on top of the stack (pops it), t being the registry ref `tableRef`.
// A getter stored this way switches the class to looking properties up on a method miss.
void StoreInTable(lua_State* L, int tableRef, const std::string& name);
// Sets the class's indexer and length functions: the two functions on top (popped).
void SetIndexer(lua_State* L, ClassInfo& info);

// A bound member function of T: the object is argument 1, the parameters follow.
template <class T, class M, class R, class... A>
int MethodThunk(lua_State* L, void* p) {
    M fn = *static_cast<M*>(p);
    T* self = static_cast<T*>(ToObject(L, 1, typeid(T), false));
    auto call = [self, fn](A... a) -> R { return (self->*fn)(std::forward<A>(a)...); };
    return InvokeTyped<R, A...>(L, 2, call);
}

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
    ClassBinder& Method(const std::string& name, R (C::*fn)(A...)) {
        return AddMethod<R, C, A...>(name, fn);
    }
    template <class R, class C, class... A>
    ClassBinder& Method(const std::string& name, R (C::*fn)(A...) const) {
        return AddMethod<R, C, A...>(name, fn);
    }
    // A free function or lambda whose first parameter is the object.
    template <class F>
    ClassBinder& Method(const std::string& name, F fn) {
        detail::PushCallable(L_, std::move(fn), Named(name));
        detail::StoreInTable(L_, info_.methodsRef, name);
        return *this;
    }

    template <class R, class C>
    ClassBinder& Property(const std::string& name, R (C::*getter)() const) {
        return AddMethodTo<R, C>(info_.gettersRef, name, getter);
    }
    template <class R, class C, class V, class SR>
    ClassBinder& Property(const std::string& name, R (C::*getter)() const, SR (C::*setter)(V)) {
        Property(name, getter);
        return AddMethodTo<SR, C, V>(info_.settersRef, name, setter);
    }
    // A read-only property computed by a callable taking the object.
    template <class F>
    ClassBinder& Property(const std::string& name, F getter) {
        detail::PushCallable(L_, std::move(getter), Named(name));
        detail::StoreInTable(L_, info_.gettersRef, name);
        return *this;
    }
    // A data member, read and written as a property of the same name.
    template <class V, class C>
    ClassBinder& Field(const std::string& name, V C::*member) {
        detail::PushStored(L_, member, &FieldGet<V, C>, Named(name));
        detail::StoreInTable(L_, info_.gettersRef, name);
        detail::PushStored(L_, member, &FieldSet<V, C>, Named(name));
        detail::StoreInTable(L_, info_.settersRef, name);
        return *this;
    }

    // A static property: Class.name reads getter(), Class.name = v calls setter(v) when given.
    template <class G, class S = std::nullptr_t>
    ClassBinder& StaticProperty(const std::string& name, G getter, S setter = nullptr) {
        detail::PushCallable(L_, std::move(getter), Named(name));
        detail::StoreInTable(L_, info_.staticGettersRef, name);
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            detail::PushCallable(L_, std::move(setter), Named(name));
            detail::StoreInTable(L_, info_.staticSettersRef, name);
        }
        return *this;
    }

    // Numeric keys of a host list: obj[i] calls get(obj, i); #obj calls length(obj).
    template <class G, class N>
    ClassBinder& Indexer(G get, N length) {
        detail::PushCallable(L_, std::move(get), Named("[]"));
        detail::PushCallable(L_, std::move(length), Named("#"));
        detail::SetIndexer(L_, info_);
        return *this;
    }

    template <class F>
    ClassBinder& StaticFunction(const std::string& name, F fn) {
        detail::PushClassTable(L_, info_.name);
        detail::PushCallable(L_, std::move(fn), Named(name));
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
    static T* Self(lua_State* L) { return static_cast<T*>(detail::ToObject(L, 1, typeid(T), false)); }
    std::string Named(const std::string& member) const { return info_.name + "." + member; }

    template <class R, class C, class... A, class M>
    ClassBinder& AddMethod(const std::string& name, M fn) {
        return AddMethodTo<R, C, A...>(info_.methodsRef, name, fn);
    }
    template <class R, class C, class... A, class M>
    ClassBinder& AddMethodTo(int tableRef, const std::string& name, M fn) {
        static_assert(std::is_base_of_v<C, T>);
        detail::PushStored(L_, fn, &detail::MethodThunk<T, M, R, A...>, Named(name));
        detail::StoreInTable(L_, tableRef, name);
        return *this;
    }
    template <class V, class C>
    static int FieldGet(lua_State* L, void* p) {
        Push(L, Self(L)->*(*static_cast<V C::**>(p)));
        return 1;
    }
    template <class V, class C>
    static int FieldSet(lua_State* L, void* p) {
        Self(L)->*(*static_cast<V C::**>(p)) = StackOf<V>::Get(L, 2);
        return 0;
    }

    lua_State* L_;
    ClassInfo& info_;
};

}  // namespace platform::script
