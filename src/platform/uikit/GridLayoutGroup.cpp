/*
 * Turns the child count and the group's own rect into a table of equal cells and places each
 * active child in one. The column count drives everything: SetLayout gets it for the real width,
 * and the preferred sizes multiply cells and gaps out from it. In Flexible mode the preferred
 * height depends on the current width, so the width has to be settled before the height is asked
 * for.
 */
#include "platform/uikit/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/RectTransform.h"

namespace platform::uikit {

// Never returns less than 1, so callers can divide by the result. The fixed modes ignore the
// width, and a constraintCount below 1 counts as 1.
int GridLayoutGroup::ColumnsFor(float width) const {
    const int n = static_cast<int>(rectChildren().size());
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return count;
        // Rounds up so the children fit in at most `count` rows: 7 children in 3 rows give (7 + 2)
        // / 3 = 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible: break;
    }
    // k cells have only k - 1 gaps, so one extra gap is added to make k whole steps. Width 320,
    // cells of 100 and gaps of 10 give 330 / 110 = 3 columns.
    const float inner = width - static_cast<float>(padding.horizontal()) + spacing.x;
    const float step = cellSize.x + spacing.x;
    // The small addend keeps a quotient that rounding left just under a whole number from losing a
    // column.
    return step > 0 ? std::max(1, static_cast<int>(std::floor(inner / step + 1e-4f))) : 1;
}

int GridLayoutGroup::ColumnCount() const {
    const RectTransform* rt = rectTransform();
    return ColumnsFor(rt ? rt->rect().width : 0);
}

float GridLayoutGroup::preferredWidth() const {
    const int n = static_cast<int>(rectChildren().size());
    // Flexible aims at a near-square table instead of reading the current width: 5 children give
    // ceil(2.24) = 3 columns.
    int cols = constraint == Constraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                                                  : ColumnsFor(0);
    // Columns beyond the child count add no width, yet an empty group still asks for one cell.
    cols = std::max(1, std::min(cols, std::max(1, n)));
    return static_cast<float>(padding.horizontal()) + static_cast<float>(cols) * cellSize.x +
           static_cast<float>(cols - 1) * spacing.x;
}

float GridLayoutGroup::preferredHeight() const {
    const int n = static_cast<int>(rectChildren().size());
    const int cols = ColumnCount();
    const int rows = std::max(1, (n + cols - 1) / cols);
    return static_cast<float>(padding.vertical()) + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* rt = rectTransform();
    const auto children = rectChildren();
    if (!rt || children.empty()) return;
    const Rect r = rt->rect();
    const int n = static_cast<int>(children.size());
    // Capped at the child count so that alignment moves the cells really used: two 100-wide cells
    // in a width of 400, centred, start at 100 rather than 0.
    const int cols = std::min(ColumnsFor(r.width), n);
    const int rows = (n + cols - 1) / cols;
    const float usedW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // Negative when the cells overflow, which pushes a centred or far-aligned block out past the
    // near edge.
    const float offX = (r.width - static_cast<float>(padding.horizontal()) - usedW) * AlignmentOnAxis(0);
    const float offY = (r.height - static_cast<float>(padding.vertical()) - usedH) * AlignmentOnAxis(1);
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, col = i % cols;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                          static_cast<float>(padding.left) + offX + static_cast<float>(col) * (cellSize.x + spacing.x),
                          cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1,
                          static_cast<float>(padding.top) + offY + static_cast<float>(row) * (cellSize.y + spacing.y),
                          cellSize.y);
    }
}

}  // namespace platform::uikit
