#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.WorldMapTeam (with Game.WorldMapTeam.New) and Game.WorldMapTeamShowLevel.
void BindWorldMapTeam(platform::script::ScriptEnv& env);

}  // namespace Game
