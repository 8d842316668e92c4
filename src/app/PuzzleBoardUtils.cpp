/*
 * Sets a cell's local position from one-based numbers: with Size 0.855, column 3 and row 2 give x
 * 1.71 and z 0.855.
 */
#include "app/PuzzleBoardUtils.h"

#include "platform/engine/scene/Transform.h"

void PuzzleBoardUtils::SetPosition() { transform().SetLocalPosition({(Colume - 1) * Size, 0.0f, (Row - 1) * Size}); }
