#pragma once

namespace platform::engine {
class Material;
}

// Material set-up shared by tools and templates.
class RenderUtil {
public:
    enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    // Blend factors, depth writing, alpha keywords and render queue of the mode; any other
    // value (or no material) changes nothing.
    static void SetMaterialRenderingMode(platform::engine::Material* material, RenderingMode renderingMode);
};
