#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"

namespace platform::engine {

// A material with instancing, as the variant materials of baked animation need them; the
// keywords and textures by property are the material's own.
class KeywordMaterial : public Material {
public:
    using Material::Material;
    explicit KeywordMaterial(const Material& source) : Material(source) {}

    bool enableInstancing = false;
    int hideFlags = 0;
};

}  // namespace platform::engine
