#pragma once

// Makes the layout and follow helpers and the value animators buildable from templates (type
// names are the class names), with the toolkit pieces they build on that the toolkit's own
// list lacks ("Slider", "Mask", "SpriteRenderer"). Call once at start-up, after the toolkit's
// own types are registered.
struct UILayoutComponentTypes {
    static void Register();
};
