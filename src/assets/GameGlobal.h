#pragma once
#include <memory>

#include "core/MonoSingleton.h"
#include "core/timers/TimerData.h"
#include "platform/bundles/ResourcePackage.h"

namespace platform::engine {
class Camera;
}

// The global root of the start scene: every component singleton not found in the scene is
// created under its object; it hosts routines for classes without an object of their own,
// tells whether the game has started, watches for the five-finger debug gesture and reacts to
// the low-memory warning. Must be placed in the start scene (on an object with DontDestroy).
class GameGlobal : public MonoSingleton<GameGlobal> {
public:
    static constexpr int kDebugTouchCount = 5;
    static constexpr float kDebugWindowSeconds = 10;

    platform::bundles::EPlayMode PlayMode = platform::bundles::EPlayMode::HostPlayMode;
    bool IsGameStarted = false;
    bool debugEnabled = false;

    platform::engine::Camera* mainCamera() const;
    int screenWidth() const;
    int screenHeight() const;

    void Awake() override;
    void Start() override;
    void Update() override { QuickDebug(); }
    void OnDestroy() override;

    void QuickDebug();
    void OnLowMemory();

private:
    void OnDebugWindowClosed(const std::vector<EventArg>& args);
    static void TellScriptsLogLevel();
    int lowMemoryListener_ = 0;
};
