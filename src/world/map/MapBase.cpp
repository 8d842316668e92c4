/*
 * Records which element covers which index of an isometric grid and converts between indices and
 * positions. AddCell walks an element's footprint, enters it under the free indices, lists the
 * indices in the element and centres it over them; DeleteCell works from that list. ExistCell
 * walks the same offsets, so a change to the footprint rule must reach both.
 */
#include "world/map/MapBase.h"

#include <cmath>
#include <vector>

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace KDV::Tile2D {

using platform::engine::SceneObject;

namespace {

// The nearest integer, exact halves to the even neighbour.
int NearestEven(float v) {
    // A zero grid size makes the division give infinity or NaN, and casting either to int is
    // undefined.
    if (!std::isfinite(v)) return 0;
    const float lower = std::floor(v);
    const float diff = v - lower;
    float n = lower;
    // 2.5 stays at 2, 3.5 goes to 4 and -0.5 goes to 0.
    if (diff > 0.5f || (diff == 0.5f && std::fmod(lower, 2.0f) != 0)) n = lower + 1;
    return static_cast<int>(n);
}

}  // namespace

void MapBase::InitCells() {
    if (!cells.empty()) return;
    // A copy: adding moves nothing, but the child list is not ours to iterate while it may change.
    const std::vector<platform::engine::Transform*> children(transform().children().begin(),
                                                             transform().children().end());
    for (auto* child : children)
        if (Cell* cell = child->sceneObject()->GetComponent<Cell>()) AddCell(cell->mainGridIndex, cell);
}

bool MapBase::ExistCell(Vector2Int gridIndex, Vector2Int gridCount) const {
    // A count of 0 gives offsets from 0 to -1, a loop that tests nothing, so a single index needs
    // its own lookup.
    if (gridCount == Vector2Int(0, 0)) return cells.count(gridIndex) != 0;
    // A count of 3 covers offsets -1 to 1, a count of 2 covers -1 to 0.
    for (int dx = FootprintFirst(gridCount.x); dx <= FootprintLast(gridCount.x); ++dx)
        for (int dy = FootprintFirst(gridCount.y); dy <= FootprintLast(gridCount.y); ++dy)
            if (cells.count(gridIndex + Vector2Int(dx, dy)) != 0) return true;
    return false;
}

void MapBase::AddCell(Vector2Int gridIndex, Cell* cell) {
    if (!cell) return;
    const Vector2Int count = cell->gridCount;
    for (int dx = FootprintFirst(count.x); dx <= FootprintLast(count.x); ++dx)
        for (int dy = FootprintFirst(count.y); dy <= FootprintLast(count.y); ++dy) {
            const Vector2Int index = gridIndex + Vector2Int(dx, dy);
            cell->mainGridIndex = gridIndex;
            cell->gridIndexs.push_back(index);
            cells.emplace(index, cell);
        }
    // The element sits midway between its first and last index. With grid size (2, 1), a 2 by 2
    // element at (0, 0) runs from (-1, -1), at position (0, -1), to (0, 0), and lands at (0,
    // -0.5).
    const Vector3 first = GetPositionByIndex(gridIndex + Vector2Int(FootprintFirst(count.x), FootprintFirst(count.y)));
    const Vector3 last = GetPositionByIndex(gridIndex + Vector2Int(FootprintLast(count.x), FootprintLast(count.y)));
    cell->transform().SetLocalPosition({(first.x + last.x) * 0.5f, (first.y + last.y) * 0.5f, 0});
}

void MapBase::DeleteCell(Vector2Int gridIndex) {
    auto found = cells.find(gridIndex);
    if (found == cells.end()) return;
    Cell* cell = found->second.Get();
    if (!cell) {
        cells.erase(found);  // its element was destroyed elsewhere
        return;
    }
    if (cell->gridIndexs.empty()) return;
    // The list lives in the element, so it must be walked before the element is destroyed.
    for (const Vector2Int& index : cell->gridIndexs) cells.erase(index);
    SceneObject::DestroyImmediate(cell->sceneObject());
}

void MapBase::DeleteAllCells() {
    platform::engine::EngineLog::Log(kDeletedAllText);
    cells.clear();
    // Refs, not plain pointers: destroying one object can take others in the list with it, and
    // those then give null.
    std::vector<platform::engine::Ref<SceneObject>> doomed;
    for (Cell* cell : sceneObject()->GetComponentsInChildren<Cell>(true)) doomed.emplace_back(cell->sceneObject());
    // Last: the map's own object may be among them, and this component with it.
    for (auto& obj : doomed)
        if (SceneObject* alive = obj.Get()) SceneObject::DestroyImmediate(alive);
}

MapBase::Vector2Int MapBase::GetIndexByPosition(const Vector3& position) const {
    // Inverts GetPositionByIndex: the scaled x is half the difference of the indices and the
    // scaled y half their sum. With grid size (2, 1), index (3, 1) lies at (2, 2), and back again
    // 2/2 + 2/1 = 3 and 2/1 - 2/2 = 1.
    return {NearestEven(position.x / gridSize.x + position.y / gridSize.y),
            NearestEven(position.y / gridSize.y - position.x / gridSize.x)};
}

MapBase::Vector3 MapBase::GetPositionByIndex(Vector2Int index) const {
    return {static_cast<float>(index.x - index.y) * 0.5f * gridSize.x,
            static_cast<float>(index.x + index.y) * 0.5f * gridSize.y, 0};
}

Cell* MapBase::GetCellByIndex(Vector2Int index) const {
    auto found = cells.find(index);
    // Null stands both for a free index and for an element destroyed since it was added.
    return found == cells.end() ? nullptr : found->second.Get();
}

}  // namespace KDV::Tile2D
