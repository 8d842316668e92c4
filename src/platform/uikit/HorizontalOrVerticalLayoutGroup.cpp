/*
 * Lays children out along one main axis, where sizes add up, and aligns each separately on the
 * other, where only the largest counts. Preferred measures the need and LayoutAxis does the
 * placing, both choosing their rule by comparing the axis with axis_.
 */
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

// Children of 30, 50 and 20 with spacing 10 need 120 along the main axis and 50 across it, before
// padding.
float HorizontalOrVerticalLayoutGroup::Preferred(int axis) const {
    const auto children = rectChildren();
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float total = 0;
    for (RectTransform* c : children) {
        const float p = ChildPreferred(c, axis);
        total = axis == axis_ ? total + p : std::max(total, p);
    }
    // The size check also keeps the unsigned `size() - 1` from wrapping when there are no
    // children.
    if (axis == axis_ && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Width goes first because a child's preferred height may depend on its width, as with a
    // flexible grid.
    LayoutAxis(0);
    LayoutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis) {
    const RectTransform* rt = rectTransform();
    const auto children = rectChildren();
    if (!rt || children.empty()) return;
    const Rect r = rt->rect();
    const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float available =
        (axis == 0 ? r.width : r.height) - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float align = AlignmentOnAxis(axis);

    // Uncontrolled children keep their current rect size on this axis; controlled ones take their
    // preferred size.
    auto sizeOf = [&](RectTransform* c) {
        if (control) return ChildPreferred(c, axis);
        const Rect cr = c->rect();
        return axis == 0 ? cr.width : cr.height;
    };

    if (axis != axis_) {
        for (RectTransform* c : children) {
            float size = sizeOf(c);
            if (control && expand) size = std::max(size, available);
            SetChildAlongAxis(c, axis, start + (available - size) * align, size);
        }
        return;
    }
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) total += sizeOf(c);
    // Negative when the children overflow; no extra is handed out then, and alignment shifts the
    // row by its share of the overflow.
    const float free = available - total;
    const float extraPerChild = expand && free > 0 ? free / static_cast<float>(children.size()) : 0;
    // Expanded slots already fill the space, so alignment moves the row as a whole only when there
    // is no extra.
    float pos = start + (extraPerChild > 0 ? 0 : free * align);
    for (RectTransform* c : children) {
        float size = sizeOf(c);
        float offset = 0;
        // Available 300, children 100 and 50, spacing 10: free is 140, extra 70. Controlled
        // children become 170 and 120 wide, at 0 and 180; uncontrolled centred ones keep their
        // size and sit at 35 and 215.
        if (control) size += extraPerChild;
        else offset = extraPerChild * align;
        SetChildAlongAxis(c, axis, pos + offset, size);
        pos += size + (control ? 0 : extraPerChild) + spacing;
    }
}

}  // namespace platform::uikit
