#pragma once
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/RectOffset.h"
#include "platform/uikit/Text.h"

namespace platform::uikit {

class RectTransform;

// Places the active children of its rect. Layouts run in the canvas update, or at once
// through ForceRebuildLayoutImmediate.
class LayoutGroup : public engine::Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("padding", &LayoutGroup::padding, Template | Copy);
        d.Field("childAlignment", &LayoutGroup::childAlignment, Template | Copy);
    }

    virtual void SetLayout() = 0;
    // Size the children need along each axis, padding included.
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;

    RectTransform* rectTransform() const;
    std::vector<RectTransform*> rectChildren() const;
    // Lays out `rect` and the groups below it (children first, so sizes are known).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

protected:
    // Preferred size of a child: its graphic's or layout group's, else its rect size.
    static float ChildPreferred(RectTransform* child, int axis);
    // Fraction of free space placed before the children for the alignment (0, 0.5, 1).
    float AlignmentOnAxis(int axis) const;
    // Places a child's rect at `pos` (from the top-left corner inward) with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};

}  // namespace platform::uikit
