#pragma once

// Template entries of the puzzle-skill scene's components: its entrance and the board cells
// whose size, row and column are edited on the scene objects. Safe to call again.
class PuzzleComponentTypes {
public:
    static void Register();
};
