/*
 * Runs the fog's blur and blend on the processor and keeps the resulting pixels in a map keyed by
 * texture address. Draw and Copy read their input through Pixels, so what one call stored for a
 * texture is what the next one sees. Upload fills an entry from a readable texture, and Forget
 * removes one. Draw and Copy also issue a matching Graphics::Blit, and they store their result
 * only after that call.
 */
#include "world/fog/FogShader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/render/RenderTexturePool.h"
#include "platform/engine/render/Texture2D.h"

namespace Game {

using platform::engine::Color32;
using platform::engine::Graphics;
using platform::engine::Texture2D;

namespace {

// Moves one channel from last toward source: last 100, source 200 and rate 0.25 give 125. The
// result fits a byte only while rate lies in 0 to 1, which Draw ensures by clamping.
std::uint8_t Mix(std::uint8_t last, std::uint8_t source, float rate) {
    return static_cast<std::uint8_t>(std::lround(last + (static_cast<float>(source) - last) * rate));
}

}  // namespace

void FogShader::CheckSameSize(const TexturePtr& a, const TexturePtr& b) {
    if (!a || !b) throw std::invalid_argument("FogShader: missing texture");
    if (a->width() != b->width() || a->height() != b->height())
        throw std::invalid_argument("FogShader: textures differ in size");
}

void FogShader::Draw(const TexturePtr& source, const TexturePtr& dest,
                     const std::shared_ptr<platform::engine::KeywordMaterial>& material, int pass) {
    CheckSameSize(source, dest);
    if (!material) throw std::invalid_argument("FogShader: missing material");
    Image result;
    if (pass == kBlurPass) {
        result = Blur(Pixels(source), source->width(), source->height());
    } else if (pass == kBlendPass) {
        const TexturePtr last = material->GetTexture(kLastTex);
        // Blend indexes both images with the source's index, so a last texture of another size has
        // to be refused here.
        CheckSameSize(last, source);
        const float rate = std::clamp(material->GetFloat(kLerpRate), 0.0f, 1.0f);
        result = Blend(Pixels(last), Pixels(source), rate);
    } else {
        throw std::invalid_argument("FogShader: no pass " + std::to_string(pass));
    }
    Graphics::Blit(source, dest, material, pass);
    // The result was computed from copies of the pixels, so source and destination may be the same
    // texture.
    drawn_[dest.get()] = std::move(result);
}

void FogShader::Copy(const TexturePtr& source, const TexturePtr& dest) {
    CheckSameSize(source, dest);
    Image pixels = Pixels(source);
    Graphics::Blit(source, dest);
    drawn_[dest.get()] = std::move(pixels);
}

FogShader::Image FogShader::Pixels(const TexturePtr& texture) const {
    if (!texture) return {};
    const size_t count =
        static_cast<size_t>(std::max(texture->width(), 0)) * static_cast<size_t>(std::max(texture->height(), 0));
    const auto it = drawn_.find(texture.get());
    // Returns a copy, so callers can replace or erase the stored entry without disturbing the
    // image they hold.
    if (it != drawn_.end()) return it->second;
    return Image(count, Color32{0, 0, 0, 0});
}

void FogShader::Upload(const Texture2D& texture) {
    Image pixels;
    pixels.reserve(static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()));
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) pixels.push_back(Color32::From(texture.GetPixel(x, y)));
    // Pixels are stored row by row, at x + y * width, the same layout Blur indexes.
    drawn_[&texture] = std::move(pixels);
}

// The map holds bare addresses and keeps no texture alive; an entry left behind would be read as
// the content of a later texture at the same address.
void FogShader::Forget(const TexturePtr& texture) { drawn_.erase(texture.get()); }

FogShader::Image FogShader::Blur(const Image& source, int width, int height) {
    Image out(source.size());
    auto at = [&](int x, int y) -> const Color32& {
        // Clamping repeats the border: for the corner (0, 0) the nine samples take that texel four
        // times.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return source[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Color32& c = at(x + dx, y + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            // Adding 4 rounds to the nearest value: a sum of 14 gives 2, a sum of 13 gives 1, and
            // the largest sum, 2295, gives 255.
            auto average = [](int sum) { return static_cast<std::uint8_t>((sum + 4) / 9); };
            out[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)] = {
                average(r), average(g), average(b), average(a)};
        }
    return out;
}

FogShader::Image FogShader::Blend(const Image& last, const Image& source, float rate) {
    Image out(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        out[i] = {Mix(last[i].r, source[i].r, rate), Mix(last[i].g, source[i].g, rate),
                  Mix(last[i].b, source[i].b, rate), Mix(last[i].a, source[i].a, rate)};
    return out;
}

}  // namespace Game
