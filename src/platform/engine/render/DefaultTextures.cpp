/*
 * Creates one 4x4 texture on first use and shares it afterwards.
 */
#include "platform/engine/render/DefaultTextures.h"

namespace platform::engine {

TexturePtr DefaultTextures::White() {
    static const auto white = std::make_shared<Texture>("white", 4, 4);
    return white;
}

}  // namespace platform::engine
