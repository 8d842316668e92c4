/*
 * Builds a block of soldier offsets as whole rows, spread evenly to both sides of x = 0.
 */
#include "arena/formation/RectangleFormation.h"

namespace ArenaSLG {

std::vector<platform::engine::Vector3> RectangleFormation::GetPositions(int num) const {
    std::vector<platform::engine::Vector3> offsets;
    if (num <= 0 || m_ColumnNum <= 0) return offsets;
    // Rounds up: 10 soldiers in 4 columns give (10 + 3) / 4 = 3 rows, so 12 offsets.
    const int rows = (num + m_ColumnNum - 1) / m_ColumnNum;
    const float columnCentre = (m_ColumnNum - 1) / 2.0f;
    // For 3 rows this is 0 and z runs 0, 1, 2 spacings; with a line left it is -1 and z runs 1, 2,
    // 3.
    const float rowCentre = (rows - (m_leaveAline ? 5 : 3)) / 2.0f;
    offsets.reserve(static_cast<size_t>(rows) * static_cast<size_t>(m_ColumnNum));
    for (int i = 0; i < rows; ++i) {
        float z = m_Spacing * (i - rowCentre);
        if (m_IsFilp) z = -z;
        for (int j = 0; j < m_ColumnNum; ++j) offsets.push_back({m_Spacing * (j - columnCentre), 0, z});
    }
    return offsets;
}

}  // namespace ArenaSLG
