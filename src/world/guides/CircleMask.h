#pragma once
#include "world/guides/MaskBase.h"

// The round hole: its radius is the hole rectangle's half diagonal.
class CircleMask : public MaskBase {
public:
    float radius = 0;
    void Guide(platform::uikit::Canvas* canvas, platform::uikit::RectTransform* target) override;
};
