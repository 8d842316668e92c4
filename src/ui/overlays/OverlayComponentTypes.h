#pragma once

// Makes the tip view, the warning view and its pre-set animations, the transition and the
// fly-to icon buildable from templates (type names are the class names). Call once at
// start-up, after the toolkit's own types are registered.
struct OverlayComponentTypes {
    static void Register();
};
