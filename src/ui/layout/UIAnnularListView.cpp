/*
 * Turns each child's index into an angle, then into a point around the offset. Children added
 * later need another ReFresh call.
 */
#include "ui/layout/UIAnnularListView.h"

#include <cmath>

#include "platform/engine/scene/Transform.h"

void UIAnnularListView::Start() { ReFresh(); }

float UIAnnularListView::AngleOf(int index, int count) const {
    if (count < 2) return startAngle + (endAngle - startAngle) * 0.5f;
    // Four children over 0 to 360 stand 90 degrees apart in a loop, 120 on an open arc.
    const int steps = isLoop ? count : count - 1;
    return startAngle + (endAngle - startAngle) / static_cast<float>(steps) * static_cast<float>(index);
}

void UIAnnularListView::ReFresh() {
    const auto& children = transform().children();
    childCount = static_cast<int>(children.size());
    for (int i = 0; i < childCount; ++i) {
        const float theta = AngleOf(i, childCount) * static_cast<float>(M_PI) / 180.0f;
        children[static_cast<size_t>(i)]->SetLocalPosition(
            {radius * std::cos(theta) + offset.x, radius * std::sin(theta) + offset.y, 0});
    }
}
