/*
 * Takes the puzzle-skill scene from the component's Start to a running Lua game. DoInit sets the
 * screen and frame rate, starts the services, subscribes to the asset process's end events and
 * then starts that process. Control comes back through OnAssetProcessEnd: the PreLoad end starts
 * the language manager, and the RequireLuas end leads to StartGame unless the attempt failed.
 * OnDestroy drops the subscription.
 */
#include "app/PuzzleSkillEntrance.h"

#include <exception>
#include <string>

#include "app/StartupSources.h"
#include "assets/process/AssetProcess.h"
#include "core/DefineSymbols.h"
#include "core/events/CSEventManager.h"
#include "core/language/LanguageManager.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEntrance.h"
#include "net/sdk/PlatformManager.h"
#include "net/sdk/PushManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioManager.h"

using KDV::Asset::AssetProcess;
using KDV::Asset::AssetProcessType;
using platform::engine::EngineLog;

void PuzzleSkillEntrance::DoInit() {
    InitConfigs();
    InitScripts();
    // Subscribed before Init() below, so an end event raised during that call is not missed.
    CSEventManager::AddListener(CSEventType::OnAssetProcessEnd,
                                Delegate<AssetProcessType>::Bind(this, &PuzzleSkillEntrance::OnAssetProcessEnd));
    AssetProcess::Instance()->Init();
}

void PuzzleSkillEntrance::InitConfigs() {
    auto& engine = platform::engine::Engine::Current();
    engine.screen().sleepTimeout = platform::engine::ScreenState::NeverSleep;
    engine.application().targetFrameRate = kTargetFrameRate;
}

void PuzzleSkillEntrance::InitScripts() {
    StartupSources::StartCommonServices();
    AssetProcess::Instance()->Startup();
    AudioManager::Instance()->Startup();
    PlatformManager::Instance()->Init();
    StartupSources::ConnectPreLoginPlatformHooks();
    if (DefineSymbols::IsHW()) PushManager::Instance().Init();
    KDV::Lua::LuaEntrance::Instance()->Init();
}

void PuzzleSkillEntrance::OnAssetProcessEnd(AssetProcessType state) {
    if (state == AssetProcessType::PreLoad) {
        LanguageManager::Instance().Init();
    } else if (state == AssetProcessType::RequireLuas) {
        // End events follow failed attempts too; the scripts are not loaded after one of those.
        AssetProcess* process = AssetProcess::Instance();
        // The listener stays in place after a failed attempt, so a later RequireLuas end that
        // succeeds still starts the game.
        if (process && process->LastAttemptFailed()) return;
        StartGame();
    }
}

void PuzzleSkillEntrance::StartGame() {
    KDV::Lua::LuaBehaviour::Instance()->Init();
    try {
        KDV::Lua::LuaEntrance::Instance()->StartGame();
    } catch (const std::exception& e) {
        // The scripts' own failure: written out, and the scene still hears that the start ran.
        EngineLog::Exception(std::string("LuaStart() failed: ") + e.what());
    }
    // Reached after a normal return and after a caught std::exception; an exception of another
    // type would leave before this dispatch.
    CSEventManager::Dispatch(CSEventType::PuzzleSkillEditorOver);
}

void PuzzleSkillEntrance::DestroyThis() { platform::engine::SceneObject::Destroy(this); }

void PuzzleSkillEntrance::OnDestroy() {
    // This is a newly built delegate, so removal depends on it matching the one from DoInit by
    // object and method.
    CSEventManager::RemoveListener(CSEventType::OnAssetProcessEnd,
                                   Delegate<AssetProcessType>::Bind(this, &PuzzleSkillEntrance::OnAssetProcessEnd));
}
