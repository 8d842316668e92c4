#pragma once
#include <map>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "world/map/Cell.h"

namespace KDV::Tile2D {

// A tile map for layout work: places elements that cover several cells on an isometric grid
// (y grows upward here) and keeps which element covers which grid index. Destroys elements at
// once, as editing tools do. Main thread only.
class MapBase : public platform::engine::Component {
public:
    using Vector2Int = platform::engine::Vector2Int;
    using Vector3 = platform::engine::Vector3;
    using CellMap = std::map<Vector2Int, platform::engine::Ref<Cell>, platform::engine::Vector2IntLess>;

    static constexpr const char* kDeletedAllText = "清除所有元素完成";

    Vector2Int mapSize{100, 100};
    platform::engine::Vector2 gridSize{2, 1};

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("mapSize", &MapBase::mapSize, Template);
        d.Field("gridSize", &MapBase::gridSize, Template);
    }

    const CellMap& GetMapCells() const { return cells; }
    // Registers the child elements, in order, when the map is still empty.
    void InitCells();
    // gridCount (0, 0): whether that index is taken; otherwise whether any index of the footprint is.
    bool ExistCell(Vector2Int gridIndex, Vector2Int gridCount) const;
    // Indices already taken stay with the element that took them first.
    void AddCell(Vector2Int gridIndex, Cell* cell);
    // Frees every index the element covers and destroys it.
    void DeleteCell(Vector2Int gridIndex);
    void RefreshAllCells() {}
    void DeleteAllCells();
    Vector2Int GetIndexByPosition(const Vector3& position) const;
    Vector3 GetPositionByIndex(Vector2Int index) const;
    Cell* GetCellByIndex(Vector2Int index) const;

    // The footprint's offsets on one axis: −⌊n / 2⌋ .. n − 1 − ⌊n / 2⌋.
    static int FootprintFirst(int count) { return -(count / 2); }
    static int FootprintLast(int count) { return count - 1 - count / 2; }

protected:
    CellMap cells;
};

// The isometric tile map.
class IsometricMap : public MapBase {};

}  // namespace KDV::Tile2D
