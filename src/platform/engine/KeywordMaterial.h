/*
 * Adds a set of enabled keywords and a map of textures to the named values a material already
 * holds. The setters only record state, which whoever draws with the material reads back.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/Texture.h"

namespace platform::engine {

// A material with shader keywords, instancing and textures by property, as the variant
// materials of baked animation need them.
class KeywordMaterial : public Material {
public:
    using Material::Material;
    // Takes over the shader, name and values of the source; keywords and textures start empty,
    // even if the source reference really points to a KeywordMaterial.
    explicit KeywordMaterial(const Material& source) : Material(source) {}

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    const std::set<std::string>& keywords() const { return keywords_; }

    void SetTexture(const std::string& property, TexturePtr texture) { textures_[property] = std::move(texture); }
    TexturePtr GetTexture(const std::string& property) const {
        auto it = textures_.find(property);
        // Null means either never set or set to null; the lookup adds no entry.
        return it == textures_.end() ? nullptr : it->second;
    }

    bool enableInstancing = false;
    int hideFlags = 0;

private:
    std::set<std::string> keywords_;
    std::map<std::string, TexturePtr> textures_;
};

}  // namespace platform::engine
