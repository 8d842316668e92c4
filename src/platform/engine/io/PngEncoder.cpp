/*
 * Encodes packed RGB rows as a PNG in memory through libpng, which hands its output piece by piece
 * to a callback that appends it to a byte vector. The buffer size is checked up front because row
 * pointers are later computed from width and height alone. libpng errors jump back into the
 * encoder and leave it as exceptions.
 */
#include "platform/engine/io/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace platform::engine {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<uint8_t> PngEncoder::EncodeRgb24(int width, int height, const std::vector<uint8_t>& pixels) {
    // Rows carry no padding: a 2 by 2 image needs exactly 12 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        throw std::invalid_argument("PngEncoder: pixel count does not match the size");
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("PngEncoder: out of memory");
    png_infop info = png_create_info_struct(png);
    // The info check comes first, so a failed allocation goes straight to cleanup. Later libpng
    // errors return to this setjmp with a nonzero value.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        throw std::runtime_error("PngEncoder: encoding failed");
    }
    png_set_write_fn(png, &out, &AppendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 3;
    // PNG rows run top-down; the screen's run bottom-up.
    for (int row = height - 1; row >= 0; --row)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<size_t>(row) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace platform::engine
