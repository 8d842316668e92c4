#pragma once
#include "platform/engine/render/Texture.h"

namespace platform::engine {

// The engine's built-in textures, shared and never changed.
struct DefaultTextures {
    // A plain white picture, what graphics without a texture of their own draw with.
    static TexturePtr White();
};

}  // namespace platform::engine
