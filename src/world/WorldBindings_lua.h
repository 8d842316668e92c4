#pragma once

// Adds the script bindings of the guides and the presentation components (Bezier mover,
// opening video, chain lightning) to every script environment. Call once at start-up.
void RegisterWorldBindings();
