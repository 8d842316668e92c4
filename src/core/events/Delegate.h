#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/scene/Object.h"

// What makes two delegates the same listener: who is called and which method. A delegate
// made anew from the same target and method has the same identity, so callers can remove a
// listener without keeping the delegate they added.
struct DelegateIdentity {
    enum class Kind : uint8_t { None, Member, Function, Anonymous, Script };
    Kind kind = Kind::None;
    const void* target = nullptr;            // object, or the anonymous anchor
    std::array<std::uintptr_t, 2> method{};  // method pointer bytes, or a script function key
    bool operator==(const DelegateIdentity&) const = default;
};

// A comparable callable with no result. Kinds of target:
//  - Bind(obj, &C::Method): object + method identity; for engine objects the delegate holds
//    a weak handle and does nothing once the object is gone;
//  - FromFunction(&f): a free function;
//  - FromCallable(fn): a lambda; equal only to its own copies;
//  - FromIdentity(key, fn): an identity given by the caller (script functions use this).
template <class... Args>
class Delegate {
public:
    using Function = std::function<void(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class C>
    static Delegate Bind(C* object, void (C::*method)(Args...)) {
        if (!object || !method) return {};
        Delegate d;
        d.identity_.kind = DelegateIdentity::Kind::Member;
        d.identity_.target = IdentityOf(object);
        d.identity_.method = MethodBytes(method);
        if constexpr (std::is_base_of_v<platform::engine::Object, C>) {
            std::weak_ptr<platform::engine::Object> weak = object->weak_from_this();
            if (!weak.expired()) {
                d.fn_ = [weak, object, method](Args... args) {
                    auto alive = weak.lock();
                    if (!alive || alive->IsDestroyed()) return;
                    (object->*method)(std::forward<Args>(args)...);
                };
                return d;
            }
        }
        d.fn_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        return d;
    }

    static Delegate FromFunction(void (*function)(Args...)) {
        if (!function) return {};
        Delegate d;
        d.identity_.kind = DelegateIdentity::Kind::Function;
        d.identity_.method = MethodBytes(function);
        d.fn_ = function;
        return d;
    }

    template <class F>
    static Delegate FromCallable(F&& callable) {
        Delegate d;
        d.anchor_ = std::make_shared<char>(0);
        d.identity_.kind = DelegateIdentity::Kind::Anonymous;
        d.identity_.target = d.anchor_.get();
        d.fn_ = Function(std::forward<F>(callable));
        return d;
    }

    // `keepAlive` holds whatever keeps the identity's target valid (a script reference).
    static Delegate FromIdentity(DelegateIdentity identity, Function fn, std::shared_ptr<void> keepAlive = {}) {
        if (!fn) return {};
        Delegate d;
        d.identity_ = identity;
        d.fn_ = std::move(fn);
        d.anchor_ = std::move(keepAlive);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    const DelegateIdentity& identity() const { return identity_; }

    template <class... CallArgs>
    void operator()(CallArgs&&... args) const {
        fn_(std::forward<CallArgs>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.identity_ == b.identity_; }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return !a.fn_; }

private:
    template <class C>
    static const void* IdentityOf(C* object) {
        if constexpr (std::is_polymorphic_v<C>) return dynamic_cast<const void*>(object);
        else return object;
    }
    template <class P>
    static std::array<std::uintptr_t, 2> MethodBytes(P pointer) {
        static_assert(sizeof(P) <= sizeof(std::array<std::uintptr_t, 2>));
        std::array<std::uintptr_t, 2> bytes{};
        std::memcpy(bytes.data(), &pointer, sizeof(P));
        return bytes;
    }

    DelegateIdentity identity_;
    Function fn_;
    std::shared_ptr<void> anchor_;
};
