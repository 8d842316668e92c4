/*
 * Gathers the bindings of the world units into one set and hands that set to the script
 * environment class, with a process-wide flag that keeps repeated registration from adding it
 * again.
 */
#include "world/units/WorldUnitBindings_lua.h"

#include <mutex>

#include "platform/script/ScriptEnv.h"
#include "world/fog/FogOfWar_lua.h"
#include "world/units/CityMapFarmer_lua.h"
#include "world/units/WorldMapTeamManager_lua.h"
#include "world/units/WorldMapTeam_lua.h"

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
