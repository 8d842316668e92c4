#pragma once
#include "platform/engine/scene/Component.h"

// Places one cell of a puzzle board on its grid: columns along x, rows along z, cell (1, 1)
// at the origin of the parent.
class PuzzleBoardUtils : public platform::engine::Component {
public:
    float Size = 0.855f;
    float Row = 1;
    float Colume = 1;

    void SetPosition();
};
