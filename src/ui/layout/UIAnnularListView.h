#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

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

    // Configured in templates only.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("isLoop", &UIAnnularListView::isLoop, Template);
        d.Field("startAngle", &UIAnnularListView::startAngle, Template);
        d.Field("endAngle", &UIAnnularListView::endAngle, Template);
        d.Field("radius", &UIAnnularListView::radius, Template);
        d.Field("offset", &UIAnnularListView::offset, Template);
    }

    int childCount = 0;

    void ReFresh();
    void Start() override;

    // Angle in degrees of child `index` of `count`.
    float AngleOf(int index, int count) const;
};
