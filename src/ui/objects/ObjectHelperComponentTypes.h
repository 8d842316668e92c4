#pragma once

// Makes the small scene components and the engine parts the object helpers drive (legacy
// animation, animator, video player, renderer, sorting group) buildable from templates (type
// names are the class names) and copyable by the engine's object copy. Call once at start-up.
struct ObjectHelperComponentTypes {
    static void Register();
};
