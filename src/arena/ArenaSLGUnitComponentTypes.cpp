#include "arena/ArenaSLGUnitComponentTypes.h"

#include "arena/ArenaSLGArcher.h"
#include "arena/ArenaSLGBallista.h"
#include "arena/ArenaSLGBoss.h"
#include "arena/ArenaSLGCavalry.h"
#include "arena/ArenaSLGHero.h"
#include "arena/ArenaSLGWarrior.h"
#include "platform/engine/ComponentRegistry.h"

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
