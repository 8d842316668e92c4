#pragma once
#include <vector>

#include "platform/engine/render/Color32.h"

namespace Game {

// Separable box blur of a colour image on the processor (row by row, then column by column),
// edges clamped.
class FogBlur {
public:
    using Image = std::vector<platform::engine::Color32>;

    // A new image of the same size; the input itself when iterations <= 0. Throws
    // std::invalid_argument when the image does not hold imageSizeX × imageSizeY pixels.
    Image Blur(const Image& image, int imageSizeX, int imageSizeY, int radius, int iterations);

    int _rSum = 0, _gSum = 0, _bSum = 0, _aSum = 0;
    Image _sourceImage;
    int _sourceWidth = 0;
    int _sourceHeight = 0;
    int _windowSize = 1;

private:
    Image Pass(bool horizontal, int radius);
    const platform::engine::Color32& PixelOnLine(bool horizontal, int line, int along) const;
    void AddPixel(const platform::engine::Color32& c, int sign);
};

}  // namespace Game
