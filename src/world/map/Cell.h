#pragma once
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/math/Vector2Int.h"

namespace KDV::Tile2D {

// An element placed on a tile map, covering gridCount cells around mainGridIndex.
class Cell : public platform::engine::Component {
public:
    platform::engine::Vector2Int gridCount{1, 1};
    int configId = 0;
    platform::engine::Vector2Int mainGridIndex{0, 0};
    std::vector<platform::engine::Vector2Int> gridIndexs;
    std::string prefabName;  // hidden from the editor's inspector
};

}  // namespace KDV::Tile2D
