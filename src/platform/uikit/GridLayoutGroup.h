#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/uikit/LayoutGroup.h"

namespace platform::uikit {

// Children in cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    int ColumnCount() const;

private:
    int ColumnsFor(float width) const;
};

}  // namespace platform::uikit
