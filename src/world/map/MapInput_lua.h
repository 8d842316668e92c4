#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.MapInput: onClickTile, SetTileSize, SetInputEnable.
void BindMapInput(platform::script::ScriptEnv& env);

}  // namespace Game
