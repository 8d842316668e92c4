#pragma once

namespace platform::engine {
class Engine;
}

// The stand-alone puzzle-skill scene: the global objects of the start scene with the
// puzzle-skill entrance in place of the game's.
class PuzzleSkillScene {
public:
    static constexpr const char* kName = "PuzzleSkill";

    // Registers the scene with the engine (the start scene's services included).
    static void Register(platform::engine::Engine& engine);
    static void Build();
};
