#pragma once
#include "platform/engine/MathTypes.h"

namespace platform::uikit {

struct UIVertex {
    engine::Vector3 position{0, 0, 0};
    engine::Color color{1, 1, 1, 1};
    engine::Vector2 uv0{0, 0};
};

}  // namespace platform::uikit
