#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture2D.h"

namespace platform::engine {
class SpriteRenderer;
}

// Texture helpers of the avatar pictures.
class AvatarTextureUtils {
public:
    // A new targetWidth x targetHeight texture (sizes truncated) in the source's format,
    // without mipmaps, each pixel the source's bilinear sample at (x / w, y / h); applied.
    static platform::engine::Texture2DPtr ScaleTexture(const platform::engine::Texture2D& source, float targetWidth,
                                                       float targetHeight);
    // A sprite of `texture` cut to `rect` (pixels), its pivot `pivot` (normalised to the rect),
    // 100 pixels per world unit, set on the renderer.
    static void SetSpriteWithTexture(platform::engine::SpriteRenderer& spriteRenderer,
                                     platform::engine::Texture2DPtr texture, const platform::engine::Rect& rect,
                                     const platform::engine::Vector2& pivot);
};
