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
    Sprite(std::string name, engine::Rect rect, engine::TexturePtr texture = nullptr)
        : name(std::move(name)), rect(rect), texture(std::move(texture)) {}
    std::string name;
    engine::Rect rect{0, 0, 0, 0};                 // pixels in the texture
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector4 border{0, 0, 0, 0};            // left, bottom, right, top (pixels)
    float pixelsPerUnit = 100;
    engine::TexturePtr texture;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform::uikit
