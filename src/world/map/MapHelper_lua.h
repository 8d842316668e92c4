#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.MapHelper (its script-facing operations; the out values come back as extra results).
void BindMapHelper(platform::script::ScriptEnv& env);

}  // namespace Game
