/*
 * Skews a graphic's mesh by blending four corner offsets over its vertices. The setters store an
 * offset and mark the graphic dirty; ModifyMesh later reads the offsets, measures the area once
 * and shifts the vertices in place.
 */
#include "ui/text/SkewPro.h"

#include <vector>

#include "platform/uikit/VertexHelper.h"
#include "ui/text/EffectArea.h"

namespace TextPro {

void SkewPro::SetupperLeftOffset(const platform::engine::Vector2& v) {
    upperLeftOffset_ = v;
    SetGraphicDirty();
}
void SkewPro::SetupperRightOffset(const platform::engine::Vector2& v) {
    upperRightOffset_ = v;
    SetGraphicDirty();
}
void SkewPro::SetlowerLeftOffset(const platform::engine::Vector2& v) {
    lowerLeftOffset_ = v;
    SetGraphicDirty();
}
void SkewPro::SetlowerRightOffset(const platform::engine::Vector2& v) {
    lowerRightOffset_ = v;
    SetGraphicDirty();
}

void SkewPro::ModifyMesh(platform::uikit::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = TakeStream(vh);
    if (verts.empty()) return;
    const EffectArea area = EffectArea::Of(m_SkewMode == SkewMode::FullRect, graphic(), verts);
    const auto &ul = upperLeftOffset_, &ur = upperRightOffset_, &ll = lowerLeftOffset_, &lr = lowerRightOffset_;
    // Both fractions are taken before the position changes, so the y shift doesn't see the moved
    // x. A top left vertex (u = 1, w = 1) moves by exactly ul; one in the middle takes a quarter
    // of each offset.
    for (auto& v : verts) {
        const float u = EffectArea::Fraction(v.position.y, area.bottom, area.height());  // 0 bottom, 1 top
        const float w = EffectArea::Fraction(area.right, v.position.x, area.width());    // 1 left, 0 right
        v.position.x += u * (w * ul.x + (1 - w) * ur.x) + (1 - u) * (w * ll.x + (1 - w) * lr.x);
        v.position.y += w * (u * ul.y + (1 - u) * ll.y) + (1 - w) * (u * ur.y + (1 - u) * lr.y);
    }
    GiveBack(vh);
}

}  // namespace TextPro
