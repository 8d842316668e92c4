#include "world/map/WorldMapComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "world/map/MapCamera.h"
#include "world/map/MapInput.h"
#include "world/map/MapBase.h"
#include "world/map/Tool_DrawCircle.h"
#include "world/map/Tool_PrintFormatinPt.h"
#include "world/map/WorldBendingCamera.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;

namespace {

using platform::engine::ReadValue;

void ReadPair(const json& fields, const char* key, platform::engine::Vector2Int& field) {
    if (fields.contains(key)) field = {fields[key].at(0).get<int>(), fields[key].at(1).get<int>()};
}

void ReadPair(const json& fields, const char* key, platform::engine::Vector2& field) {
    if (fields.contains(key)) field = {fields[key].at(0).get<float>(), fields[key].at(1).get<float>()};
}

template <class T, class F>
void Add(ComponentRegistry& registry, const char* name, F reader) {
    registry.Register<T>(name, std::function<void(T&, const json&, TemplateContext&)>(reader));
}

void ReadMapCamera(Game::MapCamera& c, const json& f, TemplateContext&) {
    ReadValue(f, "areaBoundsExtendRate", c.areaBoundsExtendRate);
    ReadValue(f, "areaBoundsTriggerDistance", c.areaBoundsTriggerDistance);
    ReadValue(f, "areaBoundsTriggerSize", c.areaBoundsTriggerSize);
    ReadValue(f, "cameraMoveLerpTime", c.cameraMoveLerpTime);
    ReadValue(f, "moveCo", c.moveCo);
    ReadValue(f, "inertia", c.inertia);
    ReadValue(f, "cameraZoomLerpTime", c.cameraZoomLerpTime);
    ReadValue(f, "zoomCo_Perspective", c.zoomCo_Perspective);
    ReadValue(f, "zoomCo_Orthographic", c.zoomCo_Orthographic);
}

void ReadMapInput(Game::MapInput& c, const json& f, TemplateContext& ctx) {
    ReadValue(f, "clickMaxTime", c.clickMaxTime);
    ReadValue(f, "clickMaxDistance", c.clickMaxDistance);
    ReadValue(f, "clickIntervalTime", c.clickIntervalTime);
    ReadValue(f, "inputEnable", c.inputEnable);
    if (f.contains("camera")) c.camera = ctx.Resolve<platform::engine::Camera>(f["camera"]);
    if (f.contains("raycaster")) c.raycaster = ctx.Resolve<platform::uikit::PhysicsRaycaster>(f["raycaster"]);
    if (f.contains("raycaster2D")) c.raycaster2D = ctx.Resolve<platform::uikit::Physics2DRaycaster>(f["raycaster2D"]);
}

void ReadMap(KDV::Tile2D::MapBase& c, const json& f, TemplateContext&) {
    ReadPair(f, "mapSize", c.mapSize);
    ReadPair(f, "gridSize", c.gridSize);
}

void ReadCell(KDV::Tile2D::Cell& c, const json& f, TemplateContext&) {
    ReadPair(f, "gridCount", c.gridCount);
    ReadValue(f, "configId", c.configId);
    ReadPair(f, "mainGridIndex", c.mainGridIndex);
    ReadValue(f, "prefabName", c.prefabName);
    if (f.contains("gridIndexs"))
        for (const json& index : f["gridIndexs"]) c.gridIndexs.emplace_back(index.at(0).get<int>(), index.at(1).get<int>());
}

void ReadCircle(Tool_DrawCircle& c, const json& f, TemplateContext& ctx) {
    ReadValue(f, "radius", c.radius);
    ReadValue(f, "segments", c.segments);
    if (f.contains("lineRenderer")) c.lineRenderer = ctx.Resolve<platform::engine::LineRenderer>(f["lineRenderer"]);
}

}  // namespace

void WorldMapComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    // Stand-ins that the toolkit may register itself one day: theirs wins.
    if (!registry.Has("PhysicsRaycaster")) registry.Register<platform::uikit::PhysicsRaycaster>("PhysicsRaycaster");
    if (!registry.Has("Physics2DRaycaster")) registry.Register<platform::uikit::Physics2DRaycaster>("Physics2DRaycaster");
    if (!registry.Has("LineRenderer")) registry.Register<platform::engine::LineRenderer>("LineRenderer");

    Add<Game::MapCamera>(registry, "MapCamera", ReadMapCamera);
    Add<Game::MapInput>(registry, "MapInput", ReadMapInput);
    Add<WorldBending::WorldBendingCamera>(registry, "WorldBendingCamera",
                                          [](WorldBending::WorldBendingCamera& c, const json& f, TemplateContext&) {
                                              ReadValue(f, "globalBendingAmountValue", c.globalBendingAmountValue);
                                          });
    Add<KDV::Tile2D::MapBase>(registry, "MapBase", ReadMap);
    Add<KDV::Tile2D::IsometricMap>(registry, "IsometricMap",
                                   [](KDV::Tile2D::IsometricMap& c, const json& f, TemplateContext& ctx) { ReadMap(c, f, ctx); });
    Add<KDV::Tile2D::Cell>(registry, "Cell", ReadCell);
    Add<Tool_DrawCircle>(registry, "Tool_DrawCircle", ReadCircle);
    registry.Register<Tool_PrintFormatinPt>("Tool_PrintFormatinPt");
}
