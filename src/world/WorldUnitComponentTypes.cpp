/*
 * Registers the city farmer, the parallax scroller and the map bounder with FieldList under their
 * class names, with default copy options.
 */
#include "world/WorldUnitComponentTypes.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/SceneObject.h"
#include "world/CityMapFarmer.h"
#include "world/ParallaxScroling.h"
#include "world/WorldMapBounder.h"

void WorldUnitComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<Game::CityMapFarmer>::Register("CityMapFarmer");
    FieldList<ParallaxScroling>::Register("ParallaxScroling");
    FieldList<WorldMapBounder>::Register("WorldMapBounder");
}
