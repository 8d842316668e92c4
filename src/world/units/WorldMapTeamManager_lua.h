#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.WorldMapTeamManager (reached through Instance). CreateMapTeam and
// CreateMapTeam_1_55_00 answer the march and its id as two results, the id being the out
// value; a trailing placeholder for it is ignored.
void BindWorldMapTeamManager(platform::script::ScriptEnv& env);

}  // namespace Game
