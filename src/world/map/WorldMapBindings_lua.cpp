/*
 * Hands the script layer one function that binds the three map modules into a given environment.
 */
#include "world/map/WorldMapBindings_lua.h"

#include "platform/script/ScriptEnv.h"
#include "world/map/MapCamera_lua.h"
#include "world/map/MapHelper_lua.h"
#include "world/map/MapInput_lua.h"

namespace Game {

namespace {
void BindAll(platform::script::ScriptEnv& env) {
    BindMapCamera(env);
    BindMapHelper(env);
    BindMapInput(env);
}
}  // namespace

void RegisterWorldMapBindings() {
    // The static's initialiser runs once, even under concurrent calls, so repeated registration
    // adds no second binding set.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAll);
        return true;
    }();
    (void)registered;
}

}  // namespace Game
