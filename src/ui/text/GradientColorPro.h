#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/BaseMeshEffect.h"
#include "platform/uikit/UIVertex.h"

namespace TextPro {

struct EffectArea;

// A two-colour gradient over the graphic: per glyph (local) or across the text area or the
// whole rect (global), vertically or horizontally, replacing, adding to or multiplying the
// vertices' own colours.
class GradientColorPro : public platform::uikit::BaseMeshEffect {
public:
    enum class GradientMode { Local = 0, GlobalTextArea = 1, GlobalFullRect = 2 };
    enum class GradientDirection { Vertical = 0, Horizontal = 1 };
    enum class ColorMode { Override = 0, Additive = 1, Multiply = 2 };

    GradientMode gradientMode() const { return gradientMode_; }
    void SetgradientMode(GradientMode m);
    GradientDirection gradientDirection() const { return gradientDirection_; }
    void SetgradientDirection(GradientDirection d);
    ColorMode colorMode() const { return colorMode_; }
    void SetcolorMode(ColorMode m);
    platform::engine::Color firstColor() const { return firstColor_; }
    void SetfirstColor(const platform::engine::Color& c);
    platform::engine::Color secondColor() const { return secondColor_; }
    void SetsecondColor(const platform::engine::Color& c);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetuseGraphicAlpha(bool v);

    // The modes are named or numbered in templates (read by hooks).
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("gradientMode", &GradientColorPro::gradientMode, &GradientColorPro::SetgradientMode,
                   Template | Copy);
        d.Property("gradientDirection", &GradientColorPro::gradientDirection, &GradientColorPro::SetgradientDirection,
                   Template | Copy);
        d.Property("colorMode", &GradientColorPro::colorMode, &GradientColorPro::SetcolorMode, Template | Copy);
        d.Property("firstColor", &GradientColorPro::firstColor, &GradientColorPro::SetfirstColor, Template | Copy);
        d.Property("secondColor", &GradientColorPro::secondColor, &GradientColorPro::SetsecondColor, Template | Copy);
        d.Property("useGraphicAlpha", &GradientColorPro::useGraphicAlpha, &GradientColorPro::SetuseGraphicAlpha,
                   Template | Copy);
    }

    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
    // The vertex colour combined with the gradient colour: channel-wise product (Multiply),
    // sum (Additive), or the gradient colour alone (Override and anything else). Unclamped.
    static platform::engine::Color CalculateColor(const platform::engine::Color& initialColor,
                                                  const platform::engine::Color& newColor, ColorMode colorMode);

private:
    platform::engine::Color GradientAt(int index, const platform::uikit::UIVertex& v, const EffectArea* area) const;

    GradientMode gradientMode_ = GradientMode::Local;
    GradientDirection gradientDirection_ = GradientDirection::Vertical;
    ColorMode colorMode_ = ColorMode::Override;
    platform::engine::Color firstColor_{1, 1, 1, 1};
    platform::engine::Color secondColor_{0, 0, 0, 1};
    bool useGraphicAlpha_ = true;
};

}  // namespace TextPro
