/*
 * Maps each event kind to a chain of listeners, with the delegate type erased behind ChainBase so
 * that one map can hold different signatures. Add, Remove and Dispatch compare the stored type
 * with the one made from their own template arguments before they cast back to the typed chain. A
 * listener list is not changed once it is in place: Add and Remove copy it, edit the copy and swap
 * it in, so a raise under way keeps the list it took. Nothing here locks.
 */
#pragma once
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/events/Delegate.h"
#include "platform/engine/EngineLog.h"

namespace event_detail {

// These names serve messages only; chains are compared by typeid. Types without a short name are
// demangled, and typeid drops references and top-level const, so `const EventArg&` shows as
// EventArg.
template <class T>
std::string ArgTypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        // When demangling fails the raw type name is used. The buffer comes from malloc and needs
        // free, which also accepts null.
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }
}

// Values raised as text literals travel as std::string.
template <class T>
struct DispatchType {
    using type = std::decay_t<T>;
};
// Without this, raising a literal would look for listeners of Delegate<const char*>, and those
// that take std::string would be refused as another type.
template <>
struct DispatchType<const char*> {
    using type = std::string;
};
template <>
struct DispatchType<char*> {
    using type = std::string;
};

}  // namespace event_detail

// The listener table both event buses share: one chain of listeners of one delegate type per
// event kind. Complaints go to the engine's error log; listener exceptions are not caught.
// A raise runs on the chain as it was when the raise began.
template <class Kind, class Hash>
class EventTable {
public:
    // `listenerTypeName` is the name of the listener type in messages ("CSEventManager.Act").
    EventTable(std::string listenerTypeName, const char* (*kindName)(Kind))
        : listenerTypeName_(std::move(listenerTypeName)), kindName_(kindName) {}

    template <class... Args>
    void Add(Kind kind, const Delegate<Args...>& listener) {
        // The entry is created before the listener is looked at, so adding only a null listener
        // still leaves the kind in the map: Contains is then true while ListenerCount is 0.
        auto it = table_.find(kind);
        if (it == table_.end()) it = table_.emplace(kind, nullptr).first;
        auto& chain = it->second;
        // The first listener fixes the type. After a Delegate<int>, a Delegate<float> is refused
        // and the chain stays as it was, until Remove or RemoveAll drops the entry.
        if (chain && !chain->empty() && chain->type != typeid(Delegate<Args...>)) {
            Error("Attempting to add listener with inconsistent signature for event type " + Name(kind) +
                  ". Current listeners have type " + chain->typeName + " and listener being added has type " +
                  TypeName<Args...>());
            return;
        }
        if (!listener) return;  // a null listener adds nothing to the chain
        // The static_cast is valid only because the stored type has just been compared; a null
        // chain leads to a fresh one below.
        auto* typed =
            chain && chain->type == typeid(Delegate<Args...>) ? static_cast<Chain<Args...>*>(chain.get()) : nullptr;
        if (!typed) {
            auto fresh = std::make_unique<Chain<Args...>>(TypeName<Args...>());
            typed = fresh.get();
            chain = std::move(fresh);
        }
        // A raise may be walking the current list, so the listener goes into a copy. Listeners are
        // called in the order added, and one added twice is called twice.
        auto next = std::make_shared<std::vector<Delegate<Args...>>>(*typed->listeners);
        next->push_back(listener);
        typed->listeners = std::move(next);
    }

    template <class... Args>
    void Remove(Kind kind, const Delegate<Args...>& listener) {
        auto it = table_.find(kind);
        if (it == table_.end()) {
            Error("Attempting to remove listener for type \"" + Name(kind) +
                  "\" but Messenger doesn't know about this event type.");
            return;
        }
        auto& chain = it->second;
        if (!chain || chain->empty()) {
            Error("Attempting to remove listener with for event type \"" + Name(kind) +
                  "\" but current listener is null.");
            return;
        }
        if (chain->type != typeid(Delegate<Args...>)) {
            Error("Attempting to remove listener with inconsistent signature for event type " + Name(kind) +
                  ". Current listeners have type " + chain->typeName + " and listener being removed has type " +
                  TypeName<Args...>());
            return;
        }
        auto* typed = static_cast<Chain<Args...>*>(chain.get());
        const auto& current = *typed->listeners;
        // Searches from the back and removes a single match: taking A from [A, B, A] leaves [A,
        // B]. A listener that is not in the chain changes nothing and logs nothing.
        for (size_t i = current.size(); i-- > 0;) {
            if (!(current[i] == listener)) continue;
            auto next = std::make_shared<std::vector<Delegate<Args...>>>(current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            typed->listeners = std::move(next);
            // Replacing the list may have freed the vector that `current` refers to, so the loop
            // must not go round again.
            break;
        }
        // Dropping the entry along with its last listener makes Contains false and lets the next
        // Add bring a different delegate type.
        if (typed->listeners->empty()) table_.erase(it);
    }

    void RemoveAll(Kind kind) {
        if (table_.erase(kind) == 0)
            Error("Attempting to remove listener for type \"" + Name(kind) +
                  "\" but Messenger doesn't know about this event type.");
    }

    template <class... Args>
    void Dispatch(Kind kind, const Args&... args) {
        // A kind with no entry returns silently, since an event may have no listeners. Types must
        // match exactly: raising an int64_t on a chain of Delegate<int> logs an error and calls
        // nobody, with no conversion tried.
        auto it = table_.find(kind);
        if (it == table_.end()) return;
        const auto& chain = it->second;
        if (!chain || chain->type != typeid(Delegate<Args...>)) {
            Error("no such event type " + Name(kind));
            return;
        }
        // Holding the list keeps it alive while listeners add or remove others.
        std::shared_ptr<const std::vector<Delegate<Args...>>> snapshot =
            static_cast<Chain<Args...>*>(chain.get())->listeners;
        // From here on `it` and `chain` must not be used, because a listener may erase the entry.
        // If the first listener removes the second, the second is still called in this raise; one
        // added now waits for the next. An exception from a listener skips the rest.
        for (const auto& listener : *snapshot) listener(args...);
    }

    bool Contains(Kind kind) const { return table_.count(kind) != 0; }
    size_t ListenerCount(Kind kind) const {
        auto it = table_.find(kind);
        return it == table_.end() || !it->second ? 0 : it->second->size();
    }

    // Builds the text for signature complaints: the name "CSEventManager.Act" with int and
    // std::string gives "CSEventManager.Act<int,string>", and with no arguments it stays bare.
    template <class... Args>
    std::string TypeName() const {
        if constexpr (sizeof...(Args) == 0) {
            return listenerTypeName_;
        } else {
            std::string names = listenerTypeName_;
            names.push_back('<');
            bool first = true;
            auto add = [&](const std::string& arg) {
                if (!first) names.push_back(',');
                names.append(arg);
                first = false;
            };
            (add(event_detail::ArgTypeName<Args>()), ...);
            names.push_back('>');
            return names;
        }
    }

private:
    // The untyped face of a chain, enough to check the type and count listeners. The map owns
    // chains through this base, so the destructor has to be virtual.
    struct ChainBase {
        ChainBase(std::type_index t, std::string name) : type(t), typeName(std::move(name)) {}
        virtual ~ChainBase() = default;
        virtual size_t size() const = 0;
        bool empty() const { return size() == 0; }
        std::type_index type;
        std::string typeName;
    };
    template <class... Args>
    struct Chain final : ChainBase {
        explicit Chain(std::string name) : ChainBase(typeid(Delegate<Args...>), std::move(name)) {}
        size_t size() const override { return listeners->size(); }
        // Starts as an empty list, not a null pointer, because size() and Add dereference it
        // unchecked.
        std::shared_ptr<const std::vector<Delegate<Args...>>> listeners =
            std::make_shared<const std::vector<Delegate<Args...>>>();
    };

    // The result becomes a std::string, so the kindName function must not return null, even for an
    // unknown value.
    std::string Name(Kind kind) const { return kindName_(kind); }
    static void Error(const std::string& text) { platform::engine::EngineLog::Error(text); }

    std::string listenerTypeName_;
    const char* (*kindName_)(Kind);
    // A null chain is a kind that was given a null listener and nothing else.
    std::unordered_map<Kind, std::unique_ptr<ChainBase>, Hash> table_;
};
