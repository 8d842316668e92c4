/*
 * Builds the bevel by growing the label's vertex stream to six times its size: five tinted,
 * shifted layers followed by the untouched glyphs. The setters only store a value and mark the
 * graphic dirty; the layers are made in ModifyMesh, which takes the stream, runs the passes in
 * order and gives it back.
 */
#include "ui/text/BevelPro.h"

#include "platform/uikit/Graphic.h"
#include "platform/uikit/Shadow.h"
#include "platform/uikit/VertexHelper.h"
#include "ui/text/FancyText.h"

namespace TextPro {

using platform::uikit::UIVertex;

void BevelPro::SethighlightColor(const platform::engine::Color& c) {
    highlightColor_ = c;
    SetGraphicDirty();
}

void BevelPro::SetshadowColor(const platform::engine::Color& c) {
    shadowColor_ = c;
    SetGraphicDirty();
}

void BevelPro::SetbevelDirectionAndDepth(const platform::engine::Vector2& d) {
    // An unchanged offset does not cause a redraw, whereas the colour and alpha setters mark the
    // graphic dirty on every call.
    if (d == bevelDirectionAndDepth_) return;
    bevelDirectionAndDepth_ = d;
    SetGraphicDirty();
}

void BevelPro::SetuseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    SetGraphicDirty();
}

void BevelPro::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, const platform::engine::Color& color, int start,
                                    int end, float x, float y) const {
    platform::uikit::Shadow::ApplyShadowPass(verts, platform::engine::Color32::From(color), start, end, x, y,
                                             useGraphicAlpha_);
}

void BevelPro::ModifyMesh(platform::uikit::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = TakeStream(vh);
    const int n = static_cast<int>(verts.size());
    // Room for the glyphs and five copies, so the appending passes need not reallocate: 6 vertices
    // become 36.
    verts.reserve(static_cast<size_t>(n) * 6);
    const auto d = bevelDirectionAndDepth_;
    // Each pass covers the copies the one before appended, so the glyphs end up last, on top.
    ApplyShadowZeroAlloc(verts, shadowColor_, 0, n, 0.75f * d.x, -0.75f * d.y);
    ApplyShadowZeroAlloc(verts, shadowColor_, n, 2 * n, d.x, 0.5f * d.y);
    ApplyShadowZeroAlloc(verts, shadowColor_, 2 * n, 3 * n, -0.5f * d.x, -d.y);
    ApplyShadowZeroAlloc(verts, highlightColor_, 3 * n, 4 * n, -d.x, 0.5f * d.y);
    ApplyShadowZeroAlloc(verts, highlightColor_, 4 * n, 5 * n, -0.5f * d.x, d.y);
    // The glyphs are the last n vertices, so the added ones are the first 5n: with n = 6, vertices
    // 0 to 29 are cleared and 30 to 35 keep their uv1.
    FancyText::ClearAddedUv1(graphic(), verts, verts.size() - static_cast<size_t>(n));
    GiveBack(vh);
}

}  // namespace TextPro
