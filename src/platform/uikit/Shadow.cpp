/*
 * Adds a shadow to a mesh by doubling its vertices. ModifyMesh takes the vertex list from the
 * helper, runs the pass over all of it and gives it back. The setters mark the graphic dirty only
 * when a value really changes.
 */
#include "platform/uikit/Shadow.h"

#include <algorithm>

#include "platform/uikit/VertexHelper.h"

namespace platform::uikit {

void Shadow::SetEffectColor(const engine::Color& c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(const engine::Vector2& d) {
    if (d == effectDistance_) return;
    effectDistance_ = d;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    if (v == useGraphicAlpha_) return;
    useGraphicAlpha_ = v;
    SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = TakeStream(vh);
    ApplyShadowZeroAlloc(verts, effectColor_, 0, static_cast<int>(verts.size()), effectDistance_.x, effectDistance_.y);
    GiveBack(vh);
}

void Shadow::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, const engine::Color& color, int start, int end, float x,
                                  float y) const {
    ApplyShadowPass(verts, engine::Color32::From(color), start, end, x, y, useGraphicAlpha_);
}

void Shadow::ApplyShadowPass(std::vector<UIVertex>& verts, engine::Color32 color, int start, int end, float x, float y,
                             bool useGraphicAlpha) {
    // Bounds are cut to the list and end is never below start, so the count added below cannot be
    // negative.
    start = std::clamp(start, 0, static_cast<int>(verts.size()));
    end = std::clamp(end, start, static_cast<int>(verts.size()));
    verts.reserve(verts.size() + static_cast<size_t>(end - start));
    for (int i = start; i < end; ++i) {
        // The copy goes to the end and the original slot becomes the shadow, so shadows come
        // earlier in the list and are drawn under the graphic.
        verts.push_back(verts[static_cast<size_t>(i)]);
        UIVertex& v = verts[static_cast<size_t>(i)];
        v.position.x += x;
        v.position.y += y;
        // Multiplied as int, since the product outgrows a byte: 128 * 200 / 255 gives 100.
        const std::uint8_t alpha =
            useGraphicAlpha ? static_cast<std::uint8_t>(static_cast<int>(color.a) * v.color.a / 255) : color.a;
        v.color = {color.r, color.g, color.b, alpha};
    }
}

}  // namespace platform::uikit
