/*
 * Recolours a graphic's vertices with a two-colour gradient. The setters store a value and mark
 * the graphic dirty; ModifyMesh then asks GradientAt for the gradient colour at each vertex,
 * merges it with the vertex's own colour in CalculateColor and optionally scales the alpha. Local
 * mode picks a colour by the vertex's place in its quad, while the global modes blend by position
 * across an area measured once beforehand.
 */
#include "ui/text/GradientColorPro.h"

#include <algorithm>
#include <vector>

#include "platform/engine/render/Color32.h"
#include "platform/uikit/VertexHelper.h"
#include "ui/text/EffectArea.h"

namespace TextPro {

using platform::engine::Color;
using platform::engine::Color32;
using platform::uikit::UIVertex;

namespace {
// Quad corners (stream positions 0..5) that take the first colour: the top ones
// (TL, TR, TL) vertically, the left ones (TL, BL, TL) horizontally.
constexpr int kTopCorners = 35;
// Bit i stands for stream position i: 49 is binary 110001, so positions 0, 4 and 5 take the first
// colour, and 35 is 100011, giving 0, 1 and 5.
constexpr int kLeftCorners = 49;

Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void GradientColorPro::SetgradientMode(GradientMode m) {
    gradientMode_ = m;
    SetGraphicDirty();
}
void GradientColorPro::SetgradientDirection(GradientDirection d) {
    gradientDirection_ = d;
    SetGraphicDirty();
}
void GradientColorPro::SetcolorMode(ColorMode m) {
    colorMode_ = m;
    SetGraphicDirty();
}
void GradientColorPro::SetfirstColor(const Color& c) {
    firstColor_ = c;
    SetGraphicDirty();
}
void GradientColorPro::SetsecondColor(const Color& c) {
    secondColor_ = c;
    SetGraphicDirty();
}
void GradientColorPro::SetuseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    SetGraphicDirty();
}

Color GradientColorPro::CalculateColor(const Color& initialColor, const Color& newColor, ColorMode colorMode) {
    switch (colorMode) {
        case ColorMode::Multiply:
            return {initialColor.r * newColor.r, initialColor.g * newColor.g, initialColor.b * newColor.b,
                    initialColor.a * newColor.a};
        case ColorMode::Additive:
            return {initialColor.r + newColor.r, initialColor.g + newColor.g, initialColor.b + newColor.b,
                    initialColor.a + newColor.a};
        default: return newColor;
    }
}

Color GradientColorPro::GradientAt(int index, const UIVertex& v, const EffectArea* area) const {
    const bool horizontal = gradientDirection_ == GradientDirection::Horizontal;
    // A null area means local mode. The index must count from the start of a stream with six
    // vertices per quad: index 10 is position 4, a left corner but not a top one.
    if (!area) {
        const int corners = horizontal ? kLeftCorners : kTopCorners;
        return (corners >> (index % 6)) & 1 ? firstColor_ : secondColor_;
    }
    // The vertical case measures down from the top, (top - y) / height: with top 20 and height 20,
    // y = 15 gives 0.25. An empty extent gives 0, hence the first colour.
    const float t = horizontal ? EffectArea::Fraction(v.position.x, area->left, area->width())
                               : EffectArea::Fraction(area->top, v.position.y, area->height());
    // Clamping holds vertices outside the full rect at the nearer end colour instead of
    // extrapolating.
    return Blend(firstColor_, secondColor_, std::clamp(t, 0.0f, 1.0f));
}

void GradientColorPro::ModifyMesh(platform::uikit::VertexHelper& vh) {
    if (!IsActive()) return;
    auto& verts = TakeStream(vh);
    if (verts.empty()) return;
    EffectArea area;
    const bool global = gradientMode_ != GradientMode::Local;
    if (global) area = EffectArea::Of(gradientMode_ == GradientMode::GlobalFullRect, graphic(), verts);
    for (int i = 0; i < static_cast<int>(verts.size()); ++i) {
        UIVertex& v = verts[static_cast<size_t>(i)];
        // Kept before v.color is overwritten, since the alpha step below still needs the original
        // alpha.
        const Color32 own = v.color;
        Color32 result =
            Color32::From(CalculateColor(own.ToColor(), GradientAt(i, v, global ? &area : nullptr), colorMode_));
        // Keeps a vertex's fade when the gradient replaces its colour: 255 * 128 / 255 gives 128.
        // The product is formed as int, and the division brings it back to at most 255, so it fits
        // the byte.
        if (useGraphicAlpha_) result.a = static_cast<std::uint8_t>(static_cast<int>(result.a) * own.a / 255);
        v.color = result;
    }
    GiveBack(vh);
}

}  // namespace TextPro
