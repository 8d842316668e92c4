#pragma once

// Makes the map decorations (city walker, parallax layer, border markers) buildable from
// templates with the fields the scenes edit, and copyable. Type names are the class names.
// Call once at start-up.
struct WorldUnitComponentTypes {
    static void Register();
};
