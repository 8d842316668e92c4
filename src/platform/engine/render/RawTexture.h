#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"

namespace platform::engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// A texture of four 16-bit float channels per pixel (8 bytes), filled from raw bytes in the
// engine's layout: pixels row after row, channels R, G, B, A, each a little-endian half.
class RawTexture : public Texture {
public:
    static constexpr int kBytesPerPixel = 8;

    RawTexture(int width, int height) : Texture({}, width, height) {}

    // False (and nothing loaded) unless the bytes are exactly width x height pixels.
    bool LoadRawTextureData(const std::vector<std::uint8_t>& bytes);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // The pixel at `index` in the sequence of all pixels; only while readable.
    Vector4 GetPixelHalf(int index) const;
    static float HalfToFloat(std::uint16_t half);
    static std::uint16_t FloatToHalf(float value);

    FilterMode filterMode = FilterMode::Bilinear;
    bool linear = true;
    bool mipmaps = false;
    bool isReadable() const { return readable_; }
    bool loaded() const { return !pixels_.empty(); }

private:
    std::vector<std::uint8_t> pixels_;
    bool readable_ = true;
};

}  // namespace platform::engine
