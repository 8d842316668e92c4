/*
 * Stores half-float pixels as raw bytes and decodes them one pixel at a time on request. Loading
 * replaces the whole buffer or nothing. Apply can end readability, after which both loading and
 * GetPixelHalf are refused, though the bytes stay held.
 */
#include "platform/engine/render/RawTexture.h"

#include <cmath>
#include <cstring>

namespace platform::engine {

bool RawTexture::LoadRawTextureData(const std::vector<std::uint8_t>& bytes) {
    // Widened before multiplying, so the product is not computed in int.
    const auto expected = static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * kBytesPerPixel;
    if (!readable_ || width() <= 0 || height() <= 0 || bytes.size() != expected) return false;
    pixels_ = bytes;
    return true;
}

void RawTexture::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    mipmaps = updateMipmaps;
    if (makeNoLongerReadable) readable_ = false;
}

Vector4 RawTexture::GetPixelHalf(int index) const {
    Vector4 out(0);
    if (!readable_ || index < 0 || static_cast<std::size_t>(index) * kBytesPerPixel >= pixels_.size()) return out;
    const std::uint8_t* p = pixels_.data() + static_cast<std::size_t>(index) * kBytesPerPixel;
    // Low byte first: bytes 0x00, 0x3C form 0x3C00, which is 1.0.
    for (int c = 0; c < 4; ++c) out[c] = HalfToFloat(static_cast<std::uint16_t>(p[2 * c] | (p[2 * c + 1] << 8)));
    return out;
}

float RawTexture::HalfToFloat(std::uint16_t half) {
    const int sign = (half >> 15) & 1;
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    float value;
    // Exponent 0 has no implied leading bit; the normal case restores it with 0x400, so 0x3C00
    // gives 1024 * 2^(15 - 25) = 1.
    if (exponent == 0) value = std::ldexp(static_cast<float>(mantissa), -24);
    else if (exponent == 31) value = mantissa ? NAN : INFINITY;
    else value = std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
    return sign ? -value : value;
}

std::uint16_t RawTexture::FloatToHalf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000);
    // Moves the exponent from the float bias 127 to the half bias 15, so 1.0 gets 15.
    const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127 + 15;
    const std::uint32_t mantissa = bits & 0x7fffff;
    if (exponent <= 0) return sign;  // too small for a half: signed zero
    if (exponent >= 31) return static_cast<std::uint16_t>(sign | 0x7c00);
    // Drops the 13 low mantissa bits, which rounds toward zero.
    return static_cast<std::uint16_t>(sign | (exponent << 10) | (mantissa >> 13));
}

}  // namespace platform::engine
