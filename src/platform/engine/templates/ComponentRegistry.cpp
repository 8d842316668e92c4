/*
 * Keeps, by type name, the factory that makes a component and the reader that fills it from a
 * template. Each access takes the mutex, and lookups return copies, so no reference into the map
 * leaves the lock.
 */
#include "platform/engine/templates/ComponentRegistry.h"

namespace platform::engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(const std::string& typeName, Factory factory, FieldReader reader) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_[typeName] = Entry{std::move(factory), std::move(reader)};
}

void ComponentRegistry::Unregister(const std::string& typeName) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(typeName);
}

bool ComponentRegistry::Has(const std::string& typeName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.count(typeName) != 0;
}

// Because the entry is a copy, the caller runs its factory and reader without the lock; they may
// use the registry themselves without deadlocking on the non-recursive mutex.
std::optional<ComponentRegistry::Entry> ComponentRegistry::Find(const std::string& typeName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(typeName);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace platform::engine
