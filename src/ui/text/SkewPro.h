/*
 * Declares a mesh effect that holds a mode and four corner offsets and applies them when the mesh
 * is modified. Templates and copies reach the offsets through the same getters and setters as
 * other code, so a loaded offset marks the graphic dirty too. The mode is bound directly as a
 * field.
 */
#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/BaseMeshEffect.h"

namespace TextPro {

// Moves the corners of the text area (or the rect) by four offsets and every vertex by
// their bilinear blend.
class SkewPro : public platform::uikit::BaseMeshEffect {
public:
    // Selects the area whose corners the offsets belong to. Templates may give the mode as a
    // number, so the values must stay fixed.
    enum class SkewMode { TextArea = 0, FullRect = 1 };

    SkewMode m_SkewMode = SkewMode::TextArea;

    // The getters return copies; a changed offset takes effect only when passed back to its
    // setter.
    platform::engine::Vector2 upperLeftOffset() const { return upperLeftOffset_; }
    void SetupperLeftOffset(const platform::engine::Vector2& v);
    platform::engine::Vector2 upperRightOffset() const { return upperRightOffset_; }
    void SetupperRightOffset(const platform::engine::Vector2& v);
    platform::engine::Vector2 lowerLeftOffset() const { return lowerLeftOffset_; }
    void SetlowerLeftOffset(const platform::engine::Vector2& v);
    platform::engine::Vector2 lowerRightOffset() const { return lowerRightOffset_; }
    void SetlowerRightOffset(const platform::engine::Vector2& v);

    // The mode is named or numbered in templates (read by a hook).
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("m_SkewMode", &SkewPro::m_SkewMode, Template | Copy);
        d.Property("upperLeftOffset", &SkewPro::upperLeftOffset, &SkewPro::SetupperLeftOffset, Template | Copy);
        d.Property("upperRightOffset", &SkewPro::upperRightOffset, &SkewPro::SetupperRightOffset, Template | Copy);
        d.Property("lowerLeftOffset", &SkewPro::lowerLeftOffset, &SkewPro::SetlowerLeftOffset, Template | Copy);
        d.Property("lowerRightOffset", &SkewPro::lowerRightOffset, &SkewPro::SetlowerRightOffset, Template | Copy);
    }

    void ModifyMesh(platform::uikit::VertexHelper& vh) override;

private:
    // Positive x moves a corner right and positive y moves it up. With all four at zero,
    // ModifyMesh leaves the vertices where they are.
    platform::engine::Vector2 upperLeftOffset_{0, 0};
    platform::engine::Vector2 upperRightOffset_{0, 0};
    platform::engine::Vector2 lowerLeftOffset_{0, 0};
    platform::engine::Vector2 lowerRightOffset_{0, 0};
};

}  // namespace TextPro
