#pragma once
#include <string>
#include <vector>

#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::Tile2D {

// An element placed on a tile map, covering gridCount cells around mainGridIndex.
class Cell : public platform::engine::Component {
public:
    platform::engine::Vector2Int gridCount{1, 1};
    int configId = 0;
    platform::engine::Vector2Int mainGridIndex{0, 0};
    std::vector<platform::engine::Vector2Int> gridIndexs;
    std::string prefabName;  // hidden from the editor's inspector

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("gridCount", &Cell::gridCount, Template);
        d.Field("configId", &Cell::configId, Template);
        d.Field("mainGridIndex", &Cell::mainGridIndex, Template);
        d.Field("prefabName", &Cell::prefabName, Template);
        d.Field("gridIndexs", &Cell::gridIndexs, Template);
    }
};

}  // namespace KDV::Tile2D
