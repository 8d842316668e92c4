#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"

namespace platform::engine {

enum class TextureFormat { RGB24, RGBA32 };

// A texture whose pixels the host can read and write. Row 0 is the bottom row.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }
    int applyCount() const { return applyCount_; }

    // Coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Bilinear sample at normalised (u, v), texel centres at (i + 0.5) / size, clamped at the edges.
    Color GetPixelBilinear(float u, float v) const;
    // Uploads the pixels (counted only; the stand-in has no GPU).
    void Apply() { ++applyCount_; }

private:
    TextureFormat format_;
    bool mipChain_;
    int anisoLevel_ = 1;
    int applyCount_ = 0;
    std::vector<Color> pixels_;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace platform::engine
