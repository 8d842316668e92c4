#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace Game {

// Game.CityMapFarmer. SetPath takes an array of location tables {x =, y =}.
void BindCityMapFarmer(platform::script::ScriptEnv& env);

}  // namespace Game
