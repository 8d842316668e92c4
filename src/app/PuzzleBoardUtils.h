#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Places one cell of a puzzle board on its grid: columns along x, rows along z, cell (1, 1)
// at the origin of the parent.
class PuzzleBoardUtils : public platform::engine::Component {
public:
    float Size = 0.855f;
    float Row = 1;
    float Colume = 1;

    // Set on the cell in the scene; not seen by the scripts.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("Size", &PuzzleBoardUtils::Size, Template);
        d.Field("Row", &PuzzleBoardUtils::Row, Template);
        d.Field("Colume", &PuzzleBoardUtils::Colume, Template);
    }

    void SetPosition();
};
