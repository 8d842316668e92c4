#pragma once
#include <memory>
#include <vector>

#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Texture2D.h"

namespace platform::engine {

// Slices of one size and format sampled as one texture. A slice is filled by a copy on the
// graphics side; the headless engine records which texture was copied into it.
class Texture2DArray : public Texture {
public:
    Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain);

    int depth() const { return static_cast<int>(slices_.size()); }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    // Copies element 0, mip 0 of `source` into `slice`; false (nothing copied) for no source,
    // a slice outside the array or a source of another size or format.
    bool CopyIntoSlice(const Texture2DPtr& source, int slice);
    // The texture last copied into the slice; nullptr when empty or outside the array.
    Texture2DPtr slice(int index) const;
    int copyCount() const { return copyCount_; }

private:
    TextureFormat format_;
    bool mipChain_;
    std::vector<Texture2DPtr> slices_;
    int copyCount_ = 0;
};

using Texture2DArrayPtr = std::shared_ptr<Texture2DArray>;

}  // namespace platform::engine
