#pragma once
#include "platform/engine/MathTypes.h"
#include "platform/engine/Renderer.h"

namespace platform::engine {

// A picture drawn in the world: its tint and the size it is drawn at (world units).
class SpriteRenderer : public Renderer {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    Vector2 size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }

private:
    Color color_{1, 1, 1, 1};
    Vector2 size_{1, 1};
};

}  // namespace platform::engine
