#include "world/units/WorldUnitComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "world/units/CityMapFarmer.h"
#include "world/units/ParallaxScroling.h"
#include "world/units/WorldMapBounder.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::ObjectCopy;
using platform::engine::ObjectCopyMap;
using platform::engine::SceneObject;
using platform::engine::TemplateContext;

namespace {

using platform::engine::ReadValue;
using platform::engine::ReadVector;

template <class T, class F>
void Add(ComponentRegistry& registry, const char* name, F reader) {
    registry.Register<T>(name, std::function<void(T&, const json&, TemplateContext&)>(reader));
}

void ReadFarmer(Game::CityMapFarmer& c, const json& f, TemplateContext&) {
    ReadValue(f, "tileWidth", c.tileWidth);
    ReadValue(f, "tileHeight", c.tileHeight);
    ReadValue(f, "walkSpeed", c.walkSpeed);
    ReadValue(f, "runSpeed", c.runSpeed);
}

void ReadBounder(WorldMapBounder& c, const json& f, TemplateContext& ctx) {
    const std::pair<const char*, platform::engine::Ref<SceneObject>*> borders[] = {
        {"topBorderGameObject", &c.topBorderGameObject},
        {"leftBorderGameObject", &c.leftBorderGameObject},
        {"bottomBorderGameObject", &c.bottomBorderGameObject},
        {"rightBorderGameObject", &c.rightBorderGameObject}};
    for (const auto& [key, field] : borders)
        if (f.contains(key)) *field = ctx.ResolveObject(f[key]);
    ReadValue(f, "thresholdX", c.thresholdX);
    ReadValue(f, "thresholdY", c.thresholdY);
}

void CopyFarmer(const Game::CityMapFarmer& from, Game::CityMapFarmer& to) {
    to.tileWidth = from.tileWidth;
    to.tileHeight = from.tileHeight;
    to.walkSpeed = from.walkSpeed;
    to.runSpeed = from.runSpeed;
}

void CopyBounderFields(const WorldMapBounder& from, WorldMapBounder& to) {
    to.thresholdX = from.thresholdX;
    to.thresholdY = from.thresholdY;
}

void CopyBounderReferences(const WorldMapBounder& from, WorldMapBounder& to, const ObjectCopyMap& map) {
    to.topBorderGameObject = map.Map(from.topBorderGameObject);
    to.leftBorderGameObject = map.Map(from.leftBorderGameObject);
    to.bottomBorderGameObject = map.Map(from.bottomBorderGameObject);
    to.rightBorderGameObject = map.Map(from.rightBorderGameObject);
}

}  // namespace

void WorldUnitComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    Add<Game::CityMapFarmer>(registry, "CityMapFarmer", ReadFarmer);
    Add<ParallaxScroling>(registry, "ParallaxScroling",
                          [](ParallaxScroling& c, const json& f, TemplateContext&) { ReadVector(f, "Speed", c.Speed); });
    Add<WorldMapBounder>(registry, "WorldMapBounder", ReadBounder);

    // A walk under way, a route line and a camera found are run state: a copy starts idle.
    ObjectCopy::Register<Game::CityMapFarmer>(CopyFarmer);
    ObjectCopy::Register<ParallaxScroling>([](const ParallaxScroling& from, ParallaxScroling& to) { to.Speed = from.Speed; });
    ObjectCopy::Register<WorldMapBounder>(CopyBounderFields, CopyBounderReferences);
}
