/*
 * Keeps the packages of the run in one static state that is built on first use and reached through
 * state(). Packages are made here, found by name and handed out as shared pointers, so a caller's
 * copy outlives its removal from the map.
 */
#include "platform/bundles/BundleSystem.h"

namespace platform::bundles {

BundleSystem::State& BundleSystem::state() {
    static State s;
    return s;
}

void BundleSystem::Initialize() { state().initialized = true; }
bool BundleSystem::IsInitialized() { return state().initialized; }

void BundleSystem::Destroy() {
    State& s = state();
    // The default has its own shared pointer, so clearing the map alone would keep that package
    // alive.
    s.defaultPackage.reset();
    s.packages.clear();
    s.initialized = false;
}

std::shared_ptr<ResourcePackage> BundleSystem::CreatePackage(const std::string& packageName) {
    State& s = state();
    if (s.packages.count(packageName)) return nullptr;
    auto package = std::make_shared<ResourcePackage>(packageName);
    s.packages[packageName] = package;
    return package;
}

std::shared_ptr<ResourcePackage> BundleSystem::GetPackage(const std::string& packageName) {
    auto it = state().packages.find(packageName);
    return it == state().packages.end() ? nullptr : it->second;
}

bool BundleSystem::ContainsPackage(const std::string& packageName) { return state().packages.count(packageName) != 0; }

// Stored as given and not added to the map: GetPackage finds only what CreatePackage made.
void BundleSystem::SetDefaultPackage(const std::shared_ptr<ResourcePackage>& package) {
    state().defaultPackage = package;
}

std::shared_ptr<ResourcePackage> BundleSystem::GetDefaultPackage() { return state().defaultPackage; }

}  // namespace platform::bundles
