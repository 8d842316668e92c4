/*
 * Registers the field lists of the map decoration components, each under a string that must match
 * the type name written in templates.
 */
#include "world/units/WorldUnitComponentTypes.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldList.h"
#include "world/units/CityMapFarmer.h"
#include "world/units/ParallaxScroling.h"
#include "world/units/WorldMapBounder.h"

void WorldUnitComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<Game::CityMapFarmer>::Register("CityMapFarmer");
    FieldList<ParallaxScroling>::Register("ParallaxScroling");
    FieldList<WorldMapBounder>::Register("WorldMapBounder");
}
