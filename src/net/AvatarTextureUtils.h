#pragma once
#include "platform/engine/Texture2D.h"

// Texture helpers of the avatar pictures.
class AvatarTextureUtils {
public:
    // A new targetWidth x targetHeight texture (sizes truncated) in the source's format,
    // without mipmaps, each pixel the source's bilinear sample at (x / w, y / h); applied.
    static platform::engine::Texture2DPtr ScaleTexture(const platform::engine::Texture2D& source, float targetWidth,
                                                       float targetHeight);
};
