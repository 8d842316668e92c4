#pragma once

// The template entries of the rendering effect, scene lighting, height fog and camera set-up
// components, and of the engine renderers they work on when no other library made them.
struct PresentationComponentTypes {
    static void Register();
};
