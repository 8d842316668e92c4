/*
 * Groups the map team, team manager, fog and farmer binders into one set. Registration goes
 * through call_once, so repeated or concurrent calls add the set a single time.
 */
#include "world/WorldUnitBindings_lua.h"

#include <mutex>

#include "platform/script/ScriptEnv.h"
#include "world/CityMapFarmer_lua.h"
#include "world/FogOfWar_lua.h"
#include "world/WorldMapTeamManager_lua.h"
#include "world/WorldMapTeam_lua.h"

namespace Game {

void BindWorldUnits(platform::script::ScriptEnv& env) {
    BindWorldMapTeam(env);
    BindWorldMapTeamManager(env);
    BindFogOfWar(env);
    BindCityMapFarmer(env);
}

void RegisterWorldUnitBindings() {
    static std::once_flag once;
    std::call_once(once, [] { platform::script::ScriptEnv::AddBindingSet(&BindWorldUnits); });
}

}  // namespace Game
