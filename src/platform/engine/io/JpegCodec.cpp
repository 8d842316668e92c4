/*
 * Converts textures to JPEG bytes and back through libjpeg, one scanline at a time. Both
 * directions install an error manager whose fatal handler jumps back into the calling function,
 * because libjpeg requires that handler not to return. After such a jump the encoder throws, while
 * the decoder returns null with the message. Rows are flipped in both directions, as texture row 0
 * is the bottom one.
 */
#include "platform/engine/io/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

#include "platform/engine/render/Color32.h"

namespace platform::engine {
namespace {

// The libjpeg part must stay the first member: OnError gets only a pointer to it and casts that
// back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void Quiet(j_common_ptr, int) {}

// Rows of the texture run bottom-up, JPEG rows top-down.
std::vector<uint8_t> RgbRowsTopDown(const Texture2D& texture) {
    std::vector<uint8_t> rgb(static_cast<size_t>(texture.width()) * texture.height() * 3);
    size_t i = 0;
    for (int y = texture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < texture.width(); ++x) {
            const Color32 c = Color32::From(texture.GetPixel(x, y));
            rgb[i++] = c.r;
            rgb[i++] = c.g;
            rgb[i++] = c.b;
        }
    }
    return rgb;
}

}  // namespace

// Pixels are copied out before libjpeg is set up, so the jump target below only has the libjpeg
// state and the output buffer to release.
std::vector<uint8_t> JpegCodec::Encode(const Texture2D& texture, int quality) {
    std::vector<uint8_t> rgb = RgbRowsTopDown(texture);
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnError;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // A fatal error in a libjpeg call below returns here a second time with a nonzero value. It is
    // armed before jpeg_create_compress because that call can fail too.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + err.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(texture.width());
    info.image_height = static_cast<JDIMENSION>(texture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input color space, so that is set first. They also set a quality,
    // so the caller's quality must come after them.
    jpeg_set_defaults(&info);
    // Out-of-range values are pulled in, so 0 encodes as 1 and 250 as 100. TRUE keeps the
    // quantization tables within baseline JPEG limits.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(texture.width()) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Only jpeg_finish_compress makes the pointer and size final, so the copy waits for it.
    // libjpeg allocated the buffer with malloc and leaves it to the caller to free.
    std::vector<uint8_t> bytes(out, out + outSize);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

Texture2DPtr JpegCodec::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "empty image data";
        return nullptr;
    }
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnError;
    err.base.emit_message = &Quiet;
    // Declared ahead of setjmp so that a jump back does not skip their destructors.
    Texture2DPtr texture;
    std::vector<uint8_t> row;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        if (error) *error = err.message;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output color space, and starting decompression fixes it,
    // so the override has to sit between the two.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24);
    row.resize(static_cast<size_t>(width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline. With a height of 4, scanline 0
        // goes to y = 3 and scanline 3 to y = 0.
        const int y = height - 1 - static_cast<int>(info.output_scanline);
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&info, &p, 1);
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, Color32{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255}.ToColor());
        }
    }
    // A truncated file makes libjpeg pad with grey and warn; refuse it as damaged.
    if (err.base.num_warnings > 0) {
        jpeg_destroy_decompress(&info);
        if (error) *error = "damaged or truncated JPEG data";
        return nullptr;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return texture;
}

}  // namespace platform::engine
