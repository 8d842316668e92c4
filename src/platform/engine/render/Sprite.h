#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture2D.h"

namespace platform::engine {

// A region of a texture as a sprite renderer draws it in the world: its rectangle and pivot in
// pixels of the texture, its pixels per world unit and the texture coordinates of its mesh
// vertices in vertex order (a quad: top-left, top-right, bottom-left, bottom-right).
class Sprite {
public:
    std::string name;
    Texture2DPtr texture;
    Rect rect{0, 0, 0, 0};
    Vector2 pivot{0, 0};
    float pixelsPerUnit = 100;
    std::vector<Vector2> uv;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform::engine
