/*
 * Sizes the round hole to enclose the guided rectangle: half sizes 3 and 4 give radius 5.
 */
#include "world/guides/CircleMask.h"

#include <cmath>

void CircleMask::Guide(platform::uikit::Canvas* canvas, platform::uikit::RectTransform* rect) {
    MaskBase::Guide(canvas, rect);
    const float w = HalfWidth(), h = HalfHeight();
    radius = std::sqrt(w * w + h * h);
    if (material) material->SetFloat("_Slider", radius);
}
