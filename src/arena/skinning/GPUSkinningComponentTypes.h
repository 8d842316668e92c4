#pragma once

// Makes the baked-skinning player component buildable from templates ("GPUSkinningPlayerMono",
// clips as [{"name", "length", "fps", "wrapMode"}]) and copyable by the engine's object copy
// (copies share the baked animation), and the exposed-bone joint "GPUSkinningPlayerJoint"
// ({"boneIndex", "boneGUID"}), copied with its bone. Call once at start-up.
struct GPUSkinningComponentTypes {
    static void Register();
};
