#pragma once
#include <string>

namespace platform::engine {
class Engine;
}

// The start scene: the global root (GameGlobal on an object that survives scene loads), the
// interface root from the built-in template, and the entrance that runs the start-up.
class StartScene {
public:
    static constexpr const char* kName = "Start";
    static constexpr const char* kUIRootResource = "UIRoot/UIRoot";

    // What every run needs before the scene is built: template component types, script
    // bindings, the prompt box as the lower layers' prompt service, the asset caches and the
    // pre-login panel's place. Safe to call again.
    static void RegisterServices();
    // Registers the scene with the engine (RegisterServices included).
    static void Register(platform::engine::Engine& engine);
    // The process-wide state a run fills (bundle packages, asset caches, tables, switches, the
    // host event bus) is dropped when `engine` ends, so a later run in the process starts clean.
    static void ResetRunStateAtEnd(platform::engine::Engine& engine);
    // Builds the scene's objects into the active scene.
    static void Build();
    // The objects every start-up scene has before its entrance: the global root and the
    // interface root.
    static void BuildGlobalObjects();
};
