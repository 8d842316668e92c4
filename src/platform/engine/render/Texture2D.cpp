/*
 * Stores the pixels as one row-major array and samples it. Reads clamp their coordinates while
 * writes outside are dropped, and the bilinear sampler relies on that clamping for neighbours
 * beyond the edge.
 */
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("", width, height), format_(format), mipChain_(mipChain) {
    // Rejecting sizes below 1 here keeps negative values out of the size_t casts and guarantees
    // GetPixel a valid clamp range.
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color{0, 0, 0, 1});
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    // In a texture 4 pixels wide, (1, 2) is element 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * width() + x];
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    Color stored = c;
    // RGB24 has no alpha, so reads must give back an opaque pixel whatever was passed in.
    if (format_ == TextureFormat::RGB24) stored.a = 1;
    pixels_[static_cast<size_t>(y) * width() + x] = stored;
}

static Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    const float fx = u * width() - 0.5f;
    const float fy = v * height() - 0.5f;
    // Floor, not truncation, keeps the weight within 0 to 1 left of the first centre: u = 0 at
    // width 4 gives fx = -0.5, x0 = -1 and tx = 0.5, and both columns clamp to 0. At u = 0.5, fx =
    // 1.5 blends columns 1 and 2 equally.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color bottom = Mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Mix(bottom, top, ty);
}

}  // namespace platform::engine
