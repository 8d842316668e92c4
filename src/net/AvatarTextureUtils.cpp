/*
 * Resizes a texture by sampling the source once for each target pixel and writing the result into
 * a new texture; the source is left unchanged.
 */
#include "net/AvatarTextureUtils.h"

#include <stdexcept>

using platform::engine::Texture2D;

platform::engine::Texture2DPtr AvatarTextureUtils::ScaleTexture(const Texture2D& source, float targetWidth,
                                                                float targetHeight) {
    const int w = static_cast<int>(targetWidth);
    const int h = static_cast<int>(targetHeight);
    // Tested after truncation, so 0.9 becomes 0 and is refused.
    if (w <= 0 || h <= 0) throw std::invalid_argument("ScaleTexture: target size must be at least 1 pixel");
    auto result = std::make_shared<Texture2D>(w, h, source.format(), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Dividing by the full size keeps coordinates below 1: a width of 4 samples at 0,
            // 0.25, 0.5 and 0.75.
            result->SetPixel(x, y, source.GetPixelBilinear(static_cast<float>(x) / w, static_cast<float>(y) / h));
        }
    }
    // SetPixel changes pixel data only; one Apply after the loops avoids an upload per pixel.
    result->Apply();
    return result;
}
