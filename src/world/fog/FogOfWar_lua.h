#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.FogOfWar (scripts construct it with Game.FogOfWar.New()). colorBuffer reads as a new
// array of {r =, g =, b =, a =} tables and is replaced from one; blurMat is the fog's
// material ("KeywordMaterial", a "Material" with shader, GetFloat, SetFloat, HasFloat).
void BindFogOfWar(platform::script::ScriptEnv& env);

}  // namespace Game
