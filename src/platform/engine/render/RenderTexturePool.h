#pragma once
#include <memory>
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"

namespace platform::engine {

// The engine's pool of temporary render textures: a released texture is handed out again
// for the same size. Lives with the current engine; main thread only.
class RenderTexturePool {
public:
    static TexturePtr GetTemporary(int width, int height, int depthBuffer = 0);
    // Nothing (false) for none or for a texture the pool is not lending.
    static bool ReleaseTemporary(const TexturePtr& texture);
    // Textures lent and not yet released.
    static int activeCount();
};

// One recorded blit: what the engine would draw (nothing is drawn headless).
struct BlitRecord {
    TexturePtr source;
    TexturePtr dest;
    MaterialPtr material;
    int pass = -1;
    float blurSize = 0;  // the material's "_BlurSize" at the time of the blit, for checks
};

// Full-screen copies between textures, recorded for the current engine.
class Graphics {
public:
    static void Blit(const TexturePtr& source, const TexturePtr& dest);
    static void Blit(const TexturePtr& source, const TexturePtr& dest, const MaterialPtr& material, int pass);
    static const std::vector<BlitRecord>& blits();
    static void ClearBlits();
};

}  // namespace platform::engine
