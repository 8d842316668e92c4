#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/render/Color32.h"
#include "platform/engine/render/KeywordMaterial.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Texture2D.h"

namespace Game {

// The fog material's two passes, computed on the processor because the headless engine draws
// nothing: pass 0 averages each texel with its eight neighbours (edges clamped), pass 1 blends
// the material's "_LastTex" toward the source by "_LerpRate" (1 gives the source alone).
// Every draw is also recorded as a blit. Keeps what it drew into each target texture.
class FogShader {
public:
    using Image = std::vector<platform::engine::Color32>;
    using TexturePtr = platform::engine::TexturePtr;

    static constexpr int kBlurPass = 0;
    static constexpr int kBlendPass = 1;
    static constexpr const char* kLastTex = "_LastTex";
    static constexpr const char* kLerpRate = "_LerpRate";

    // Throws std::invalid_argument for a missing texture or material, a pass other than 0
    // and 1, or textures of different sizes.
    void Draw(const TexturePtr& source, const TexturePtr& dest,
              const std::shared_ptr<platform::engine::KeywordMaterial>& material, int pass);
    // A plain copy of the source into the destination.
    void Copy(const TexturePtr& source, const TexturePtr& dest);
    // What the graphics side holds of a readable texture once its pixels are applied.
    void Upload(const platform::engine::Texture2D& texture);
    // What the texture shows: what was drawn or uploaded into it, transparent black when
    // nothing was.
    Image Pixels(const TexturePtr& texture) const;
    // Forgets what was drawn into the texture (it goes back to its pool).
    void Forget(const TexturePtr& texture);

private:
    static Image Blur(const Image& source, int width, int height);
    static Image Blend(const Image& last, const Image& source, float rate);
    static void CheckSameSize(const TexturePtr& a, const TexturePtr& b);

    std::map<const platform::engine::Texture*, Image> drawn_;
};

}  // namespace Game
