#pragma once
#include <string>

#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Texture2D.h"

namespace platform::engine {

// Turns downloaded or built-in image bytes into a texture (what a texture download handler
// gives). PNG only; the whole image is decoded, so a truncated or damaged file is refused.
class ImageDecoder {
public:
    // nullptr with `error` set when the bytes are not a complete PNG image.
    static TexturePtr DecodePng(const std::string& bytes, const std::string& name, std::string* error);
    // The same decoding with the pixels kept: a readable RGBA32 texture. An image wider or
    // taller than maxEdge pixels is refused before its pixels are allocated.
    static Texture2DPtr DecodePngPixels(const std::string& bytes, int maxEdge, std::string* error);
};

}  // namespace platform::engine
