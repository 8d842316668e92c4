#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Color32.h"

namespace platform::uikit {

// One vertex of an interface mesh. Mesh effects change position, colour and uv1 and carry
// the rest through unchanged.
struct UIVertex {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 normal{0, 0, -1};
    engine::Vector4 tangent{1, 0, 0, -1};
    engine::Color32 color{};
    engine::Vector2 uv0{0, 0};
    engine::Vector2 uv1{0, 0};
    engine::Vector2 uv2{0, 0};
    engine::Vector2 uv3{0, 0};
};

}  // namespace platform::uikit
