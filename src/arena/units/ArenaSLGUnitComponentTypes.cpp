#include "arena/units/ArenaSLGUnitComponentTypes.h"

#include "arena/units/ArenaSLGArcher.h"
#include "arena/units/ArenaSLGBallista.h"
#include "arena/units/ArenaSLGBoss.h"
#include "arena/units/ArenaSLGCavalry.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGWarrior.h"
#include "platform/engine/templates/ComponentRegistry.h"

namespace ArenaSLG {

void ArenaSLGUnitComponentTypes::Register() {
    auto& registry = platform::engine::ComponentRegistry::Instance();
    registry.Register<ArenaSLGWarrior>("ArenaSLGWarrior");
    registry.Register<ArenaSLGCavalry>("ArenaSLGCavalry");
    registry.Register<ArenaSLGArcher>("ArenaSLGArcher");
    registry.Register<ArenaSLGBallista>("ArenaSLGBallista");
    registry.Register<ArenaSLGBoss>("ArenaSLGBoss");
    registry.Register<ArenaSLGHero>("ArenaSLGHero");
}

}  // namespace ArenaSLG
