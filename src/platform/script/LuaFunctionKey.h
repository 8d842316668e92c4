#pragma once
#include <cstddef>
#include <functional>

namespace platform::script {

// Identity of a Lua function as a delegate target: the state it lives in and the function
// value. Two delegates made from the same Lua function have equal keys.
struct LuaFunctionKey {
    const void* state = nullptr;
    const void* function = nullptr;
    friend bool operator==(const LuaFunctionKey&, const LuaFunctionKey&) = default;
};

struct LuaFunctionKeyHash {
    size_t operator()(const LuaFunctionKey& k) const {
        return std::hash<const void*>()(k.state) * 31 + std::hash<const void*>()(k.function);
    }
};

}  // namespace platform::script
