#pragma once
#include <string>

#include "platform/engine/render/Material.h"

namespace platform::engine {

// A material's texture scale and offset, kept as shaders read them: the vector "<name>_ST"
// (x, y scale; z, w offset). Unset means scale (1, 1) and offset (0, 0).
struct TextureTiling {
    static Vector2 GetTextureScale(const Material& material, const std::string& textureName) {
        const Vector4 st = Read(material, textureName);
        return {st.x, st.y};
    }
    static void SetTextureScale(Material& material, const std::string& textureName, Vector2 scale) {
        Vector4 st = Read(material, textureName);
        st.x = scale.x;
        st.y = scale.y;
        material.SetVector(textureName + "_ST", st);
    }

private:
    static Vector4 Read(const Material& material, const std::string& textureName) {
        const std::string key = textureName + "_ST";
        return material.HasVector(key) ? material.GetVector(key) : Vector4(1, 1, 0, 0);
    }
};

}  // namespace platform::engine
