#pragma once
#include <memory>
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"

namespace platform::uikit {

// A region of a texture drawn by images.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::string spriteName, engine::Rect area, engine::TexturePtr sheet = nullptr)
        : name(std::move(spriteName)), rect(area), texture(std::move(sheet)) {}
    std::string name;
    engine::Rect rect{0, 0, 0, 0};  // pixels in the texture
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector4 border{0, 0, 0, 0};  // left, bottom, right, top (pixels)
    float pixelsPerUnit = 100;
    engine::TexturePtr texture;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform::uikit
