/*
 * Sets up a grid whose cell size, gaps and column rule are plain fields, read afresh by each
 * layout or size query, so changing one moves nothing until the next layout.
 */
#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/LayoutGroup.h"

namespace platform::uikit {

// Children in cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    // Children are resized to this on both axes; their own preferred size is not consulted.
    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    // Columns or rows, depending on `constraint`; Flexible does not use it.
    int constraintCount = 2;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // Base fields come first, so padding and alignment are carried along with the grid's own.
        LayoutGroup::DescribeFields(d);
        d.Field("cellSize", &GridLayoutGroup::cellSize, Template | Copy);
        d.Field("spacing", &GridLayoutGroup::spacing, Template | Copy);
        d.Field("constraint", &GridLayoutGroup::constraint, Template | Copy);
        d.Field("constraintCount", &GridLayoutGroup::constraintCount, Template | Copy);
    }

    void SetLayout() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    int ColumnCount() const;

private:
    int ColumnsFor(float width) const;
};

}  // namespace platform::uikit
