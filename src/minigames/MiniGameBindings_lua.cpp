/*
 * Gathers the runner, maze and monster bindings into one set that is handed to the script
 * environment class.
 */
#include "minigames/MiniGameBindings_lua.h"

#include "minigames/maze/PMEntity_lua.h"
#include "minigames/monster/PRBullet_lua.h"
#include "minigames/monster/PRMonster_lua.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/ScriptEnv.h"

namespace {
void BindMiniGames(platform::script::ScriptEnv& env) {
    BindRunner(env);
    PM::BindPMEntity(env);
    PR::BindPRMonster(env);
    PR::BindPRBullet(env);
}
}  // namespace

void RegisterMiniGameBindings() {
    // A local static is initialised once, even under concurrent calls, so repeated calls add the
    // set only once.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindMiniGames);
        return true;
    }();
    (void)registered;
}
