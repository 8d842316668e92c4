#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// The marches, the fog of war and the city walker for the scripts.
void BindWorldUnits(platform::script::ScriptEnv& env);
// Adds BindWorldUnits to every script environment; once.
void RegisterWorldUnitBindings();

}  // namespace Game
