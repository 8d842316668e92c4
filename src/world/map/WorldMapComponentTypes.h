#pragma once

// Makes the map's scene components (map camera, map input, bending camera, layout tile map
// and its elements, the two level helpers) and the event ray casters and line renderer they
// use buildable from templates, with the fields the scenes edit. Type names are the class
// names. Call once at start-up, after the toolkit's own types are registered.
struct WorldMapComponentTypes {
    static void Register();
};
