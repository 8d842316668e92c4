#pragma once
#include "world/guides/MaskBase.h"

// The rectangular hole, as half extents.
class RectMask : public MaskBase {
public:
    float width = 0;
    float height = 0;
    void Guide(platform::uikit::Canvas* canvas, platform::uikit::RectTransform* target) override;
};
