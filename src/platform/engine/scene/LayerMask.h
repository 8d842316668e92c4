#pragma once
#include <initializer_list>
#include <string>

namespace platform::engine {

// The project's named layers (32 slots). Layer n is bit n of a layer mask.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The empty text for an unnamed slot.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace platform::engine
