#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/math/MathTypes.h"

// Arranges its children on an arc of a circle, from startAngle to endAngle (degrees). An open
// arc puts the last child on endAngle; a loop stops one step short of it so the last child
// does not cover the first. A single child sits at the middle of the arc.
class UIAnnularListView : public platform::engine::Component {
public:
    bool isLoop = false;
    float startAngle = 0;
    float endAngle = 360;
    float radius = 1;
    platform::engine::Vector2 offset{0, 0};
    int childCount = 0;

    void ReFresh();
    void Start() override;

    // Angle in degrees of child `index` of `count`.
    float AngleOf(int index, int count) const;
};
