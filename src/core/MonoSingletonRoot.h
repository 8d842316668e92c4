#pragma once
#include <functional>
#include <string>

namespace platform::engine {
class Transform;
}

// Where new component singletons are parented: the global root that survives scene loads.
// The global root's own class registers the real provider when it exists; until then (and
// in tests) the default finds or creates a root scene object named "GameGlobal" marked to
// survive scene loads.
class MonoSingletonRoot {
public:
    using Provider = std::function<platform::engine::Transform*()>;

    static platform::engine::Transform* Get();
    // An empty provider restores the default.
    static void SetProvider(Provider provider);
    // "ns::Outer<X>::Name" -> "Name"; used to name a created singleton's object.
    static std::string ShortTypeName(const char* mangledName);
};
