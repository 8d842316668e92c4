/*
 * Shifts text vertices vertically along a curve. The setters skip unchanged values and otherwise
 * mark the graphic dirty; ModifyMesh then measures the area once, turns each vertex's x into a
 * fraction of its width and adds the scaled curve value to y.
 */
#include "ui/text/CurvePro.h"

#include <vector>

#include "platform/uikit/VertexHelper.h"
#include "ui/text/EffectArea.h"

namespace TextPro {

namespace {
// Compares exactly, key by key and in order, so even a tiny tangent change counts as a new curve.
bool SameKeys(const platform::tween::AnimationCurve& a, const platform::tween::AnimationCurve& b) {
    const auto& x = a.keys();
    const auto& y = b.keys();
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].time != y[i].time || x[i].value != y[i].value || x[i].inTangent != y[i].inTangent ||
            x[i].outTangent != y[i].outTangent)
            return false;
    return true;
}
}  // namespace

platform::tween::AnimationCurve CurvePro::DefaultCurve() {
    return platform::tween::AnimationCurve({{0, 0, 0, 2}, {1, 0, -2, 0}});
}

void CurvePro::Setcurve(const platform::tween::AnimationCurve& c) {
    if (SameKeys(c, curve_)) return;
    curve_ = c;
    SetGraphicDirty();
}

void CurvePro::Setstrength(float s) {
    if (s == strength_) return;
    strength_ = s;
    SetGraphicDirty();
}

void CurvePro::ModifyMesh(platform::uikit::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = TakeStream(vh);
    if (verts.empty()) return;
    // With left 10 and width 200, a vertex at x = 60 reads the curve at 0.25. The fraction is not
    // clamped, so in FullRect mode text outside the rect reads the curve beyond 0..1.
    const EffectArea area = EffectArea::Of(m_CurveMode == CurveMode::FullRect, graphic(), verts);
    for (auto& v : verts)
        v.position.y += curve_.Evaluate(EffectArea::Fraction(v.position.x, area.left, area.width())) * strength_;
    GiveBack(vh);
}

}  // namespace TextPro
