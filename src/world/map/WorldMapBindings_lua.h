#pragma once

namespace Game {

// Adds the map camera, map helper and map input bindings to every script environment; once.
void RegisterWorldMapBindings();

}  // namespace Game
