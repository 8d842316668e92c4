/*
 * Wires the program together and builds the start scene. Register first hands the engine a
 * clean-up callback, then fills the process-wide registries and service hooks, and last gives the
 * engine a builder for the scene. When that builder runs, Build creates the global root and the
 * interface root before the entrance, whose start-up relies on them. The hooks installed here let
 * lower layers reach audio, patches and the interface through plain functions. PuzzleSkillScene
 * reuses all the steps except the entrance.
 */
#include "app/StartScene.h"

#include "app/ApplicationBridge_lua.h"
#include "app/GameEntrance.h"
#include "app/PuzzleComponentTypes.h"
#include "arena/ArenaBindings_lua.h"
#include "arena/battle/ArenaSLGAudioService.h"
#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/patch/PatchManager.h"
#include "assets/patch/VersionUtil_lua.h"
#include "assets/process/AssetProcess.h"
#include "assets/process/AssetProcess_lua.h"
#include "assets/process/BuildinFilesUtils.h"
#include "core/DebugUtils.h"
#include "core/Debuger.h"
#include "core/DontDestroy.h"
#include "core/GameExceptionHandle.h"
#include "core/events/CSEventManager.h"
#include "core/tables/ConfigData.h"
#include "core/tables/JsonDataManager.h"
#include "minigames/MiniGameBindings_lua.h"
#include "minigames/maze/MazeComponentTypes.h"
#include "minigames/monster/MonsterComponentTypes.h"
#include "minigames/runner/RunnerComponentTypes.h"
#include "net/avatar/CustomAvatarManager_lua.h"
#include "net/connection/NetworkManager_lua.h"
#include "net/connection/NetworkUtil_lua.h"
#include "net/sdk/HBSDK_lua.h"
#include "net/sdk/PlatformManager_lua.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/device/DebugConsole.h"
#include "platform/device/ImageCropper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Resources.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIBindings_lua.h"
#include "ui/UIComponentTypes.h"
#include "ui/UIGlobal.h"
#include "ui/assets/AtlasLoader.h"
#include "ui/assets/UIAssetComponentTypes.h"
#include "ui/assets/UIAssetLoader_Image.h"
#include "ui/debug/DebugOptionComponentTypes.h"
#include "ui/effects/UIEffectComponentTypes.h"
#include "ui/input/UIInputComponentTypes.h"
#include "ui/layout/UILayoutComponentTypes.h"
#include "ui/objects/ObjectHelperComponentTypes.h"
#include "ui/overlays/OverlayComponentTypes.h"
#include "ui/panels/PreLoginPanel.h"
#include "ui/panels/PromptBoxPanel.h"
#include "ui/panels/UIManager_lua.h"
#include "ui/panels/UIPanelComponentTypes.h"
#include "ui/scroll/ScrollViewComponentTypes.h"
#include "ui/tools/UIToolsComponentTypes.h"
#include "world/WorldBindings_lua.h"
#include "world/audio/AudioComponentTypes.h"
#include "world/audio/AudioManager.h"
#include "world/audio/AudioManager_lua.h"
#include "world/audio/AudioSceneSetup.h"
#include "world/effects/PresentationComponentTypes.h"
#include "world/frames/FrameAnimationComponentTypes.h"
#include "world/guides/GuideComponentTypes.h"
#include "world/map/WorldMapBindings_lua.h"
#include "world/map/WorldMapComponentTypes.h"
#include "world/units/WorldUnitComponentTypes.h"

using platform::engine::SceneObject;

namespace {
constexpr int kInitialLogLevel = 7;  // every level, as at process start

// Every component type a template or an object copy may name.
void RegisterComponentTypes() {
    // RegisterServices runs for each scene that registers, so with both the start and the
    // puzzle-skill scene these calls run twice. A type set added here has to bear being registered
    // again.
    platform::uikit::UikitComponents::Register();
    UIComponentTypes::Register();
    UIAssetComponentTypes::Register();
    KDV::UI::UIPanelComponentTypes::Register();
    ObjectHelperComponentTypes::Register();
    UIInputComponentTypes::Register();
    UILayoutComponentTypes::Register();
    UIToolsComponentTypes::Register();
    UIEffectComponentTypes::Register();
    OverlayComponentTypes::Register();
    CircularScrollView::ScrollViewComponentTypes::Register();
    DebugOptionComponentTypes::Register();
    AudioComponentTypes::Register();
    WorldMapComponentTypes::Register();
    GuideComponentTypes::Register();
    WorldUnitComponentTypes::Register();
    platform::device::ImageCropper::RegisterComponentType();
    Game::FrameAnimationComponentTypes::Register();
    RunnerComponentTypes::Register();
    MazeComponentTypes::Register();
    MonsterComponentTypes::Register();
    PuzzleComponentTypes::Register();
    PresentationComponentTypes::Register();
}

// Every binding set the scripts' environment gets.
void RegisterScriptBindings() {
    KDV::UI::RegisterUIManagerBindings();
    KDV::UI::RegisterUIBindings();
    KDV::Network::RegisterNetworkManagerBindings();
    RegisterNetworkUtilBindings();
    RegisterPlatformManagerBindings();
    hbsdk::RegisterHBSDKBindings();
    // AddBindingSet is called directly here, so the static guards it: its initialiser runs once
    // per process, and a repeated RegisterServices does not add the avatar bindings a second time.
    static const bool avatarsBound = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindCustomAvatarManager);
        return true;
    }();
    (void)avatarsBound;
    KDV::Asset::RegisterVersionUtilBindings();
    KDV::Asset::RegisterAssetProcessBindings();
    RegisterAudioManagerBindings();
    Game::RegisterWorldMapBindings();
    RegisterWorldBindings();
    RegisterApplicationBindings();
    RegisterMiniGameBindings();
}
}  // namespace

// Fills registries and hooks only and creates no scene objects, so the hooks below must look up
// their targets when called. ResetRunStateAtEnd takes some of this back, such as the patch query,
// which is why a later run has to come through here again before it builds a scene.
void StartScene::RegisterServices() {
    RegisterComponentTypes();
    RegisterScriptBindings();
    KDV::Arena::RegisterArenaServices();
    // The arena sits below the audio service in the link order; its sound events reach it here.
    ArenaSLG::ArenaSLGAudioService::Register(
        [](int soundConfigId, platform::engine::Transform* parent, uint32_t audioId) -> uint32_t {
            // The manager is fetched for each sound and may be null; the arena then gets 0 as the
            // audio id and carries on without sound.
            AudioManager* audio = AudioManager::Instance();
            return audio ? audio->PlayAudio(soundConfigId, parent, audioId) : 0;
        },
        [](uint32_t audioId) {
            // With no audio manager the stop request is dropped.
            if (AudioManager* audio = AudioManager::Instance()) audio->StopAudio(audioId);
        });
    PromptBoxPanel::RegisterAsPromptBoxService();
    KDV::Asset::AssetManager::Setup();
    // Loads are synchronous for a category the device already holds.
    KDV::Asset::PatchReadyQuery::Set(
        [](KDV::Asset::AssetType category) { return KDV::Asset::PatchManager::Instance().IsPatchAlready(category); });
    // Looked up at each call because the interface root is built after the services are
    // registered. With no UIGlobal the parent is null, so a caller has to be ready for that.
    KDV::Asset::AssetProcess::SetPreLoginPanelParent([]() -> platform::engine::Transform* {
        UIGlobal* ui = UIGlobal::Existing();
        return ui ? ui->canvasRectTransform.Get() : nullptr;
    });
}

void StartScene::ResetRunStateAtEnd(platform::engine::Engine& engine) {
    // Nothing is reset at this point; the engine keeps the callback for its end. It captures
    // nothing, so it holds no reference to the engine or a scene. Each scene's Register hands one
    // over, so with two scenes on one engine the resets below must bear running twice.
    engine.AtEnd([] {
        platform::bundles::BundleSystem::Destroy();
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::BuildinFilesUtils::ResetForTests();
        JsonDataManager::ResetForTests();
        ConfigData::ResetForTests();
        DebugUtils::ResetForTests();
        CSEventManager::ResetForTest();
        // Takes back the query that RegisterServices installed; the next run sets its own.
        KDV::Asset::PatchReadyQuery::Set(nullptr);
        KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
        KDV::Asset::UIAssetLoader_Image::ResetForTests();
        // The crash capture writes into the run's data folder; the log mask and the console
        // mode are the run's start-up choices.
        GameExceptionHandle::ResetForTest();
        // Puts back level 7, so a mask chosen during one run does not carry over into the next.
        Debuger::SetLogLevel(kInitialLogLevel);
        platform::device::DebugConsole::SetHiddenTriggerMode(false);
    });
}

void StartScene::Register(platform::engine::Engine& engine) {
    // Handed over before anything is registered, so the clean-up is already in place if a later
    // step fails.
    ResetRunStateAtEnd(engine);
    RegisterServices();
    // Only the builder is stored here. Its scene argument is ignored, since Build creates its
    // objects in the active scene.
    engine.RegisterScene(kName, [](platform::engine::Scene&) { Build(); });
}

void StartScene::Build() {
    // The global objects come first so that the entrance finds the root and the interface when it
    // starts.
    BuildGlobalObjects();
    SceneObject::Create("GameEntrance")->AddComponent<GameEntrance>();
}

void StartScene::BuildGlobalObjects() {
    SceneObject* root = SceneObject::Create("GameGlobal");
    root->AddComponent<DontDestroy>();
    root->AddComponent<GameGlobal>();
    root->AddComponent<KDV::UI::AtlasLoader>();  // answers atlas requests for the whole run
    // Audio is built under the root's transform, so it shares the root's life across scene loads.
    AudioSceneSetup::Build(&root->transform());
    // A missing template is logged and the build goes on: the entrance is still created, but there
    // is no interface root for it to use.
    if (auto templ = platform::engine::Resources::LoadTemplate(kUIRootResource)) templ->Instantiate();
    else platform::engine::EngineLog::Error(std::string("UI root template missing: ") + kUIRootResource);
}
