/*
 * Blurs an image by averaging a window of pixels along rows and then along columns, as often as
 * asked. Blur checks the input and keeps the working image in a member, which each Pass reads and
 * its result then replaces. The channel sums are members as well, so one object can serve only one
 * blur at a time.
 */
#include "world/fog/FogBlur.h"

#include <algorithm>
#include <stdexcept>

namespace Game {

using platform::engine::Color32;

FogBlur::Image FogBlur::Blur(const Image& image, int imageSizeX, int imageSizeY, int radius, int iterations) {
    if (iterations <= 0) return image;
    if (imageSizeX <= 0 || imageSizeY <= 0 ||
        image.size() != static_cast<size_t>(imageSizeX) * static_cast<size_t>(imageSizeY))
        throw std::invalid_argument("FogBlur: image size does not match its pixels");
    if (radius < 0) throw std::invalid_argument("FogBlur: negative radius");
    _sourceWidth = imageSizeX;
    _sourceHeight = imageSizeY;
    // The pixel itself plus radius on both sides: radius 2 gives 5, and radius 0 gives 1, which
    // leaves the image as it is.
    _windowSize = 2 * radius + 1;
    _sourceImage = image;
    for (int i = 0; i < iterations; ++i) {
        _sourceImage = Pass(true, radius);
        _sourceImage = Pass(false, radius);
    }
    return std::move(_sourceImage);
}

const Color32& FogBlur::PixelOnLine(bool horizontal, int line, int along) const {
    // Past an edge the border pixel is repeated, so the window always holds _windowSize samples.
    const int x = horizontal ? std::clamp(along, 0, _sourceWidth - 1) : line;
    const int y = horizontal ? line : std::clamp(along, 0, _sourceHeight - 1);
    return _sourceImage[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_sourceWidth)];
}

void FogBlur::AddPixel(const Color32& c, int sign) {
    _rSum += sign * c.r;
    _gSum += sign * c.g;
    _bSum += sign * c.b;
    _aSum += sign * c.a;
}

FogBlur::Image FogBlur::Pass(bool horizontal, int radius) {
    // Written to a separate image, since the window still needs the unblurred pixels behind it.
    Image out(_sourceImage.size());
    const int lines = horizontal ? _sourceHeight : _sourceWidth;
    const int length = horizontal ? _sourceWidth : _sourceHeight;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            if (i == 0) {
                _rSum = _gSum = _bSum = _aSum = 0;
                for (int k = -radius; k <= radius; ++k) AddPixel(PixelOnLine(horizontal, line, k), 1);
            } else {
                // Sliding costs two pixels whatever the radius. With radius 1 at i = 3, pixel 1
                // leaves and pixel 4 enters, so the sum covers 2 to 4.
                AddPixel(PixelOnLine(horizontal, line, i - radius - 1), -1);
                AddPixel(PixelOnLine(horizontal, line, i + radius), 1);
            }
            const int x = horizontal ? i : line, y = horizontal ? line : i;
            out[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_sourceWidth)] =
                Color32{static_cast<std::uint8_t>(_rSum / _windowSize), static_cast<std::uint8_t>(_gSum / _windowSize),
                        static_cast<std::uint8_t>(_bSum / _windowSize), static_cast<std::uint8_t>(_aSum / _windowSize)};
        }
    }
    return out;
}

}  // namespace Game
