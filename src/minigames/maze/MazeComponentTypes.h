#pragma once

// The template and copy entries of the maze game: "PM.Entity".
struct MazeComponentTypes {
    static void Register();
};
