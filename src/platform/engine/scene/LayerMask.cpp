#include "platform/engine/scene/LayerMask.h"

#include <array>

namespace platform::engine {
namespace {
// The built-in layers and the project's own: the map ground's colliders are on "MapCollider", the
// arena's skill close-ups on "SlgSkill".
const std::array<const char*, LayerMask::kLayerCount>& LayerNames() {
    static const std::array<const char*, LayerMask::kLayerCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "MapCollider", "SlgSkill"};
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] && name == names[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    const char* n = LayerNames()[layer];
    return n ? n : "";
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const auto& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace platform::engine
