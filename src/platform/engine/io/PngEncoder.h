#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::engine {

// Encodes 24-bit RGB pixels (rows bottom-up, as the screen reads them) as a PNG file.
class PngEncoder {
public:
    // Throws std::invalid_argument when the pixel count does not match the size.
    static std::vector<uint8_t> EncodeRgb24(int width, int height, const std::vector<uint8_t>& pixels);
};

}  // namespace platform::engine
