/*
 * Looks values up with find, which adds no entry, so reading an unset property leaves HasVector
 * and HasFloat false.
 */
#include "platform/engine/render/Material.h"

namespace platform::engine {

Vector4 Material::GetVector(const std::string& property) const {
    const auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{0, 0, 0, 0} : it->second;
}

float Material::GetFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace platform::engine
