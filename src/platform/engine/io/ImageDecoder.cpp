/*
 * Decodes PNG bytes held in memory with libpng. DecodeRgba checks the signature, sets up the
 * reader and error callbacks, and runs Decode, which brings every color type to 8-bit RGBA.
 * DecodePng keeps only the size of the result, while DecodePngPixels copies the pixels into a
 * texture and can limit the edge length.
 */
#include "platform/engine/io/ImageDecoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/engine/render/Color32.h"

namespace platform::engine {

namespace {

struct Reader {
    const std::string& bytes;
    size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // The position never passes the end, so the subtraction cannot wrap. Comparing what is left
    // also avoids an overflow in at + count.
    if (reader->bytes.size() - reader->at < count) png_error(png, "unexpected end of image data");
    std::memcpy(out, reader->bytes.data() + reader->at, count);
    reader->at += count;
}

void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    // libpng requires that an error handler does not return. The jump makes setjmp in Decode yield
    // 1, and Decode then returns false.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Decodes inside one function: libpng reports errors by a long jump to here, so nothing with
// a destructor may live between the set-up and the jump target.
bool Decode(png_structp png, png_infop info, Reader& reader, std::vector<unsigned char>& pixels, int& width,
            int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &reader, &ReadBytes);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    // Expands palettes, gray below 8 bits and transparency chunks. Together with the next three
    // calls this leaves four 8-bit channels per pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Applies only to images without an alpha channel, which become fully opaque.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the transformations and precede the row size query, so that png_get_rowbytes
    // reports the converted layout: 8 bytes for a row two pixels wide.
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    pixels.resize(rowBytes * static_cast<size_t>(height));
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = pixels.data() + rowBytes * static_cast<size_t>(y);
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data still fails.
    png_read_end(png, nullptr);
    return true;
}

// RGBA rows top-down; false with `error` set when the bytes are no complete PNG image (or one
// larger than maxEdge on a side, when given).
bool DecodeRgba(const std::string& bytes, int maxEdge, std::vector<unsigned char>& pixels, int& width, int& height,
                std::string* error) {
    std::string failure;
    // The check consumes nothing: the reader starts at 0 and libpng reads the signature again
    // itself.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        if (error) *error = "not a PNG image";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, &OnError, &OnWarning);
    if (!png) {
        if (error) *error = "image decoder unavailable";
        return false;
    }
    // Set before the header is read, so an oversized image fails there, before any pixel memory is
    // allocated. With maxEdge 0 libpng's default limits stay in force.
    if (maxEdge > 0) png_set_user_limits(png, static_cast<png_uint_32>(maxEdge), static_cast<png_uint_32>(maxEdge));
    png_infop info = png_create_info_struct(png);
    Reader reader{bytes};
    const bool ok = info && Decode(png, info, reader, pixels, width, height);
    // Reached on success and failure alike, as Decode catches the error jumps itself.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok || width <= 0 || height <= 0) {
        if (error) *error = failure.empty() ? "image could not be decoded" : failure;
        return false;
    }
    return true;
}

}  // namespace

TexturePtr ImageDecoder::DecodePng(const std::string& bytes, const std::string& name, std::string* error) {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    // The whole image is decoded although only its size is used, so damaged pixel data gives null
    // instead of a texture.
    if (!DecodeRgba(bytes, 0, pixels, width, height, error)) return nullptr;
    return std::make_shared<Texture>(name, width, height);
}

Texture2DPtr ImageDecoder::DecodePngPixels(const std::string& bytes, int maxEdge, std::string* error) {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    if (!DecodeRgba(bytes, maxEdge, pixels, width, height, error)) return nullptr;
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const unsigned char* p = pixels.data() + rowBytes * static_cast<size_t>(row);
        for (int x = 0; x < width; ++x, p += 4)  // the engine's rows run bottom-up
            texture->SetPixel(x, height - 1 - row, Color32{p[0], p[1], p[2], p[3]}.ToColor());
    }
    return texture;
}

}  // namespace platform::engine
