/*
 * Declares a mesh effect whose look depends on two colours, one offset and an alpha switch. Each
 * of these is private and written through a setter that marks the graphic dirty, and
 * DescribeFields publishes the same getter and setter pairs to templates and copies.
 */
#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/BaseMeshEffect.h"
#include "platform/uikit/UIVertex.h"

namespace TextPro {

// An embossed edge for a text label: three shadow layers and two highlight layers under the
// glyphs, spread along bevelDirectionAndDepth.
class BevelPro : public platform::uikit::BaseMeshEffect {
public:
    platform::engine::Color highlightColor() const { return highlightColor_; }
    void SethighlightColor(const platform::engine::Color& c);
    platform::engine::Color shadowColor() const { return shadowColor_; }
    void SetshadowColor(const platform::engine::Color& c);
    platform::engine::Vector2 bevelDirectionAndDepth() const { return bevelDirectionAndDepth_; }
    void SetbevelDirectionAndDepth(const platform::engine::Vector2& d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetuseGraphicAlpha(bool v);

    // The setters are registered, not the raw fields, so a value written through them also marks
    // the graphic dirty.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("highlightColor", &BevelPro::highlightColor, &BevelPro::SethighlightColor, Template | Copy);
        d.Property("shadowColor", &BevelPro::shadowColor, &BevelPro::SetshadowColor, Template | Copy);
        d.Property("bevelDirectionAndDepth", &BevelPro::bevelDirectionAndDepth, &BevelPro::SetbevelDirectionAndDepth,
                   Template | Copy);
        d.Property("useGraphicAlpha", &BevelPro::useGraphicAlpha, &BevelPro::SetuseGraphicAlpha, Template | Copy);
    }

    // Leaves the mesh alone while the effect is inactive; otherwise the vertex count grows
    // sixfold, even when the offset is zero.
    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
    // The shadow pass over verts[start, end) with this effect's alpha rule.
    void ApplyShadowZeroAlloc(std::vector<platform::uikit::UIVertex>& verts, const platform::engine::Color& color,
                              int start, int end, float x, float y) const;

private:
    platform::engine::Color highlightColor_{1, 1, 1, 1};
    platform::engine::Color shadowColor_{0, 0, 0, 1};
    // Scales every layer's shift: at (1, 1) the first shadow moves by (0.75, -0.75) and the last
    // highlight by (-0.5, 1). Negative components mirror the bevel on that axis.
    platform::engine::Vector2 bevelDirectionAndDepth_{1, 1};
    // Passed unchanged to all five layer passes, so shadows and highlights follow the same alpha
    // rule.
    bool useGraphicAlpha_ = true;
};

}  // namespace TextPro
