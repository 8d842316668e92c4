#pragma once
#include <memory>
#include <type_traits>

#include "platform/engine/scene/Object.h"

namespace platform::engine {

// Weak handle to an engine object. Tests false, and compares equal to nullptr, once the
// target is destroyed, as the game code expects of a destroyed object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) weak_ = std::static_pointer_cast<T>(static_cast<Object*>(target)->shared_from_this());
    }
    Ref(const std::shared_ptr<T>& target) : weak_(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        auto locked = weak_.lock();
        if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) return nullptr;
        return locked.get();
    }
    std::shared_ptr<T> Lock() const {
        auto locked = weak_.lock();
        if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) return nullptr;
        return locked;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    std::weak_ptr<T> weak_;
};

}  // namespace platform::engine
