/*
 * Ties the global root object to the engine: it offers itself as parent for singletons and as host
 * for load routines, and it reacts to low memory and the debug gesture. Awake claims these roles,
 * Start adds the memory listener and OnDestroy gives the listener and the parent role back.
 */
#include "assets/GameGlobal.h"

#include "assets/AssetLoader.h"
#include "assets/AssetManager.h"
#include "core/Debuger.h"
#include "core/MonoSingletonRoot.h"
#include "core/timers/Timer.h"
#include "lua/LuaEntrance.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/render/Camera.h"

using platform::engine::Engine;

platform::engine::Camera* GameGlobal::mainCamera() const { return platform::engine::Camera::main(); }
int GameGlobal::screenWidth() const { return Engine::Current().screen().width; }
int GameGlobal::screenHeight() const { return Engine::Current().screen().height; }

void GameGlobal::Awake() {
    MonoSingleton::Awake();
    // A duplicate stops here, so it cannot take over the roles of the real root.
    if (mInstance.Get() != this) return;
    platform::engine::Ref<GameGlobal> self(this);
    MonoSingletonRoot::SetProvider([self]() -> platform::engine::Transform* {
        GameGlobal* root = self.Get();
        return root ? &root->transform() : nullptr;
    });
    KDV::Asset::AssetLoader::SetRoutineHost(this);
}

void GameGlobal::Start() {
    platform::engine::Ref<GameGlobal> self(this);
    lowMemoryListener_ = Engine::Current().AddLowMemoryListener([self] {
        if (GameGlobal* root = self.Get()) root->OnLowMemory();
    });
}

void GameGlobal::OnDestroy() {
    // The engine may already be gone at shutdown, and 0 means no listener was added.
    if (lowMemoryListener_ && Engine::HasCurrent()) Engine::Current().RemoveLowMemoryListener(lowMemoryListener_);
    lowMemoryListener_ = 0;
    // A duplicate being destroyed must leave the surviving root's provider in place.
    if (mInstance.Get() == this || !mInstance.Get()) MonoSingletonRoot::SetProvider(nullptr);
    MonoSingleton::OnDestroy();
}

void GameGlobal::QuickDebug() {
    // Runs every frame; the flag keeps held fingers from registering a timer again and again.
    if (Engine::Current().input().touchCount() < kDebugTouchCount || debugEnabled) return;
    debugEnabled = true;
    Debuger::SetLogLevel(7);
    if (IsGameStarted) TellScriptsLogLevel();
    if (Timer* timer = Timer::Instance())
        timer->Register(TimerCallBack::Bind(this, &GameGlobal::OnDebugWindowClosed), kDebugWindowSeconds, 0, false, {});
}

void GameGlobal::OnDebugWindowClosed(const std::vector<EventArg>&) {
    debugEnabled = false;
    Debuger::SetLogLevel(static_cast<int>(Debuger::LogLevel::LogError));
    if (IsGameStarted) TellScriptsLogLevel();
}

void GameGlobal::TellScriptsLogLevel() {
    auto* entrance = KDV::Lua::LuaEntrance::Instance();
    auto* env = entrance ? entrance->GetLuaEnv() : nullptr;
    if (!env) return;
    // A script error is logged here so that it does not escape into the frame update or the timer.
    try {
        env->DoString("SetLogLevel()", "chunk");
    } catch (const std::exception& e) {
        platform::engine::EngineLog::Exception(e.what());
    }
}

void GameGlobal::OnLowMemory() {
    if (!IsGameStarted) return;
    platform::engine::EngineLog::Warning("内存过低，已主动执行UnloadUnusedAssets");
    KDV::Asset::AssetManager::UnloadUnusedAssets();
}
