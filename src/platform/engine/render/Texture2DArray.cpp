/*
 * Holds one shared texture pointer per slice, with the slice count fixed at construction; a depth
 * of zero or less gives an array that refuses every copy.
 */
#include "platform/engine/render/Texture2DArray.h"

namespace platform::engine {

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain)
    : Texture("Texture2DArray", width, height),
      format_(format),
      mipChain_(mipChain),
      slices_(depth > 0 ? static_cast<size_t>(depth) : 0) {}

bool Texture2DArray::CopyIntoSlice(const Texture2DPtr& source, int index) {
    if (!source || index < 0 || index >= depth()) return false;
    if (source->width() != width() || source->height() != height() || source->format() != format_) return false;
    // The pointer is stored, not the pixels, so later writes to the source show through the slice.
    // Refused copies do not reach the counter; repeating the same copy does.
    slices_[static_cast<size_t>(index)] = source;
    ++copyCount_;
    return true;
}

Texture2DPtr Texture2DArray::slice(int index) const {
    if (index < 0 || index >= depth()) return nullptr;
    return slices_[static_cast<size_t>(index)];
}

}  // namespace platform::engine
