#pragma once
#include <vector>

#include "platform/uikit/UIVertex.h"

namespace platform::uikit {
class Graphic;
}

namespace TextPro {

// The area an effect spreads over: top-left (left, top) and bottom-right (right, bottom).
struct EffectArea {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }

    // The bounding box of the vertices (the text area). Needs at least one vertex.
    static EffectArea OfVertices(const std::vector<platform::uikit::UIVertex>& verts);
    // The graphic's own rectangle (the full rect); empty without a rect transform.
    static EffectArea OfRect(const platform::uikit::Graphic& graphic);
    static EffectArea Of(bool fullRect, const platform::uikit::Graphic* graphic,
                         const std::vector<platform::uikit::UIVertex>& verts);

    // (v - from) / extent, or 0 across an empty extent (which would divide by zero).
    static float Fraction(float v, float from, float extent) { return extent != 0 ? (v - from) / extent : 0.0f; }
};

}  // namespace TextPro
