#pragma once
#include "arena/formation/IFormation.h"

namespace ArenaSLG {

// Soldiers in rows of m_ColumnNum, m_Spacing apart, centred sideways; the first row can be
// left for the hero, and the block mirrored along z for the far side.
class RectangleFormation : public IFormation {
public:
    RectangleFormation(int columnNum, float spacing, bool leaveAline, bool isFilp)
        : m_ColumnNum(columnNum), m_Spacing(spacing), m_leaveAline(leaveAline), m_IsFilp(isFilp) {}

    // Whole rows, row by row: rows x columns offsets for num soldiers (callers take num);
    // empty for no soldiers or no columns.
    std::vector<platform::engine::Vector3> GetPositions(int num) const override;

    int m_ColumnNum;
    float m_Spacing;
    bool m_leaveAline;
    bool m_IsFilp;
};

}  // namespace ArenaSLG
