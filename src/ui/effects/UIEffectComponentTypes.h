#pragma once

// Makes the text mesh effects, the polygon graphics and the renderer clip (and the engine
// parts they work on: polygon colliders, mesh renderers, particle systems) buildable from
// templates under their class names; fields by their property names. Safe to call again.
struct UIEffectComponentTypes {
    static void Register();
};
