/*
 * Runs the base setup, then keeps the half extents and hands them to the material, if any.
 */
#include "world/guides/RectMask.h"

void RectMask::Guide(platform::uikit::Canvas* canvas, platform::uikit::RectTransform* rect) {
    MaskBase::Guide(canvas, rect);
    width = HalfWidth();
    height = HalfHeight();
    if (!material) return;
    material->SetFloat("_SliderX", width);
    material->SetFloat("_SliderY", height);
}
