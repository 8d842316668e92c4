/*
 * Finds the transform that new singletons are parented under, and derives the short names of their
 * objects. Get asks the registered provider if there is one and otherwise falls back to a named
 * root object, which it creates when the search finds none.
 */
#include "core/MonoSingletonRoot.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

constexpr const char* kRootName = "GameGlobal";

struct RootState {
    std::mutex mutex;
    MonoSingletonRoot::Provider provider;
};

RootState& State() {
    static RootState state;
    return state;
}

platform::engine::SceneObject* FindRootObject() {
    using platform::engine::Engine;
    // Only a live object without a parent counts, so a nested object of the same name is not
    // mistaken for the root.
    for (const auto& obj : Engine::Current().objects())
        if (!obj->IsDestroying() && !obj->IsDestroyed() && obj->name() == kRootName && !obj->transform().parent())
            return obj.get();
    return nullptr;
}

platform::engine::Transform* DefaultRoot() {
    using platform::engine::SceneObject;
    SceneObject* root = FindRootObject();
    if (!root) {
        root = SceneObject::Create(kRootName);
        SceneObject::DontDestroyOnLoad(root);
    }
    return &root->transform();
}

}  // namespace

platform::engine::Transform* MonoSingletonRoot::Get() {
    Provider provider;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // Copied so that the provider runs after the lock is released and may itself call
        // SetProvider.
        provider = State().provider;
    }
    return provider ? provider() : DefaultRoot();
}

void MonoSingletonRoot::SetProvider(Provider provider) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().provider = std::move(provider);
}

std::string MonoSingletonRoot::ShortTypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence free as the deleter. If it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangledName;
    // Drop template arguments at the end, then every enclosing scope.
    if (!name.empty() && name.back() == '>') {
        // Scans back to the '<' that matches the last '>'. For "Outer<ns::A>::Name<ns::B<int>>" it
        // leaves "Outer<ns::A>::Name", and the scope cut below gives "Name"; without this step
        // that cut would land inside the arguments.
        int depth = 0;
        for (size_t i = name.size(); i-- > 0;) {
            if (name[i] == '>') ++depth;
            if (name[i] == '<' && --depth == 0) {
                name.erase(i);
                break;
            }
        }
    }
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
