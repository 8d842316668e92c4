/*
 * Declares the shared row and column layout, with two thin subclasses that differ only in the main
 * axis they hand to the constructor.
 */
#pragma once
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/LayoutGroup.h"

namespace platform::uikit {

// Children in a row (axis 0) or a column (axis 1), `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // With control on, the group writes the child's preferred size over its rect; with it off, the
    // rect's own size is kept.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Along the main axis, leftover space is split equally between children. Across it, this
    // matters only together with control, stretching a child to at least the available size.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        LayoutGroup::DescribeFields(d);
        d.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing, Template | Copy);
        d.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth, Template | Copy);
        d.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight, Template | Copy);
        d.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth, Template | Copy);
        d.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight, Template | Copy);
    }

    void SetLayout() override;
    float preferredWidth() const override { return Preferred(0); }
    float preferredHeight() const override { return Preferred(1); }

protected:
    // Protected, so the axis comes from a subclass; 0 is horizontal and 1 vertical.
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    float Preferred(int axis) const;
    void LayoutAxis(int axis);
    // Set once at construction; the layout code treats the other axis as the cross axis.
    int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace platform::uikit
