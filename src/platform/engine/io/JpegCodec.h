#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/render/Texture2D.h"

namespace platform::engine {

// JPEG encoding of textures (what EncodeToJPG gives) and decoding of JPEG files into
// readable RGB24 textures.
class JpegCodec {
public:
    static constexpr int DefaultQuality = 75;
    static std::vector<uint8_t> Encode(const Texture2D& texture, int quality = DefaultQuality);
    // nullptr with `error` set when the bytes are not a complete JPEG image.
    static Texture2DPtr Decode(const std::vector<uint8_t>& bytes, std::string* error);
};

}  // namespace platform::engine
