#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {

// Works out the root canvas's scale factor from the screen size in each canvas update.
class CanvasScaler : public engine::Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    engine::Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0: match the width, 1: match the height, between: logarithmic blend.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;
    float scaleFactor = 1;  // used in ConstantPixelSize

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("uiScaleMode", &CanvasScaler::uiScaleMode, Template | Copy);
        d.Field("referenceResolution", &CanvasScaler::referenceResolution, Template | Copy);
        d.Field("screenMatchMode", &CanvasScaler::screenMatchMode, Template | Copy);
        d.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, Template | Copy);
        d.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit, Template | Copy);
        d.Field("scaleFactor", &CanvasScaler::scaleFactor, Template | Copy);
    }

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Sets the scale factor of the canvas on this object (called by the canvas update).
    void Handle();
};

}  // namespace platform::uikit
