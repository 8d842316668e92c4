#pragma once

// Makes the baked-skinning player component buildable from templates ("GPUSkinningPlayerMono",
// clips as [{"name", "length", "fps", "wrapMode"}]) and copyable by the engine's object copy
// (copies share the baked animation). Call once at start-up.
struct GPUSkinningComponentTypes {
    static void Register();
};
