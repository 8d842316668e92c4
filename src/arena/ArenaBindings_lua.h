#pragma once

namespace KDV::Arena {

// Adds the arena's script bindings (the baked-skinning object helpers) to every script
// environment, and its component types to the template registry. Call once at start-up.
void RegisterArenaServices();

}  // namespace KDV::Arena
