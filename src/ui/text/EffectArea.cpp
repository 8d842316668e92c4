/*
 * Measures the area that text effects spread over, either from the vertices or from the graphic's
 * rectangle, with y growing upwards so that top is the largest y.
 */
#include "ui/text/EffectArea.h"

#include <algorithm>

#include "platform/uikit/Graphic.h"
#include "platform/uikit/RectTransform.h"

namespace TextPro {

EffectArea EffectArea::OfVertices(const std::vector<platform::uikit::UIVertex>& verts) {
    EffectArea a;
    if (verts.empty()) return a;
    // Starting from real vertices keeps the zero defaults out of the box: text spanning x = 20 to
    // 80 gets left 20, not 0.
    a.left = verts.front().position.x;
    a.top = verts.front().position.y;
    a.right = verts.back().position.x;
    a.bottom = verts.back().position.y;
    for (const auto& v : verts) {
        a.left = std::min(a.left, v.position.x);
        a.top = std::max(a.top, v.position.y);
        a.right = std::max(a.right, v.position.x);
        a.bottom = std::min(a.bottom, v.position.y);
    }
    return a;
}

EffectArea EffectArea::OfRect(const platform::uikit::Graphic& graphic) {
    const auto* rt = graphic.rectTransform();
    if (!rt) return {};
    const auto r = rt->rect();
    return EffectArea{r.xMin(), r.yMax(), r.xMax(), r.yMin()};
}

EffectArea EffectArea::Of(bool fullRect, const platform::uikit::Graphic* graphic,
                          const std::vector<platform::uikit::UIVertex>& verts) {
    // Without a graphic, a full-rect request falls back to the vertices.
    return fullRect && graphic ? OfRect(*graphic) : OfVertices(verts);
}

}  // namespace TextPro
