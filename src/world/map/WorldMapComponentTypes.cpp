/*
 * Registers the field lists through which templates build the map's components. Types with plain
 * fields need only a name, while integer pairs are stored as JSON arrays and go through read
 * hooks. ReadPair makes such a hook for any pair member, and RegisterMap and RegisterCell attach
 * them.
 */
#include "world/map/WorldMapComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "world/map/MapBase.h"
#include "world/map/MapCamera.h"
#include "world/map/MapInput.h"
#include "world/map/Tool_DrawCircle.h"
#include "world/map/Tool_PrintFormatinPt.h"
#include "world/map/WorldBendingCamera.h"

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;
using platform::engine::Vector2Int;

namespace {

// Grid sizes and indices are [x, y] in templates.
Vector2Int PairOf(const json& v) { return {v.at(0).get<int>(), v.at(1).get<int>()}; }

// Returns a hook that keeps the member pointer and assigns the parsed pair to it. [4, 7] gives x 4
// and y 7; a missing element or a non-numeric one throws from the JSON library, and elements past
// the second are ignored.
template <class C>
typename FieldList<C>::ReadHook ReadPair(Vector2Int C::*field) {
    return [field](C& c, const json& v, TemplateContext&) { c.*field = PairOf(v); };
}

template <class M>
void RegisterMap(const char* name) {
    // Naming M explicitly lets a mapSize inherited from a base class convert to a member pointer
    // of M.
    FieldList<M>::Register(name, {.hooks = typename FieldList<M>::Hooks().Read("mapSize", ReadPair<M>(&M::mapSize))});
}

void RegisterCell() {
    using C = KDV::Tile2D::Cell;
    FieldList<C>::Hooks hooks;
    hooks.Read("gridCount", ReadPair<C>(&C::gridCount)).Read("mainGridIndex", ReadPair<C>(&C::mainGridIndex));
    // Each element is itself a pair, so [[0, 1], [2, 3]] appends two entries. The list is not
    // cleared first, so entries already in the cell stay in front.
    hooks.Read("gridIndexs", [](C& c, const json& v, TemplateContext&) {
        for (const json& index : v) c.gridIndexs.push_back(PairOf(index));
    });
    FieldList<C>::Register("Cell", {.hooks = hooks});
}

}  // namespace

void WorldMapComponentTypes::Register() {
    // The map camera's ray casters (copied bare by the toolkit) and the range ring's line.
    FieldList<platform::uikit::PhysicsRaycaster>::Register("PhysicsRaycaster",
                                                           {.options = {.copiedBare = true}, .copierElsewhere = true});
    FieldList<platform::uikit::Physics2DRaycaster>::Register(
        "Physics2DRaycaster", {.options = {.copiedBare = true}, .copierElsewhere = true});
    FieldList<platform::engine::LineRenderer>::Register("LineRenderer");

    FieldList<Game::MapCamera>::Register("MapCamera");
    FieldList<Game::MapInput>::Register("MapInput");
    FieldList<WorldBending::WorldBendingCamera>::Register("WorldBendingCamera");
    RegisterMap<KDV::Tile2D::MapBase>("MapBase");
    RegisterMap<KDV::Tile2D::IsometricMap>("IsometricMap");
    RegisterCell();
    FieldList<Tool_DrawCircle>::Register("Tool_DrawCircle");
    FieldList<Tool_PrintFormatinPt>::Register("Tool_PrintFormatinPt");
}
