#pragma once
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {
class Camera;
}

namespace platform::uikit {

class RectTransform;

// Screen-to-rectangle conversions. A null camera means a screen-overlay canvas, whose
// world units are screen pixels.
struct RectConversion {
    // The ray from the camera through the screen point meets the rect's plane; false when
    // it does not (parallel or behind).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, engine::Vector2 screenPoint,
                                                   engine::Camera* cam, engine::Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, engine::Vector2 screenPoint,
                                                   engine::Camera* cam, engine::Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, engine::Vector2 screenPoint,
                                             engine::Camera* cam, engine::Vector4 padding = {0, 0, 0, 0});
    static engine::Vector2 WorldToScreenPoint(engine::Camera* cam, const engine::Vector3& worldPoint);
};

}  // namespace platform::uikit
