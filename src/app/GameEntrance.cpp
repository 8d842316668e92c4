/*
 * Carries the game from launch to its scripts: configuration, then services, then event listeners,
 * after which events drive the rest. When the RequireLuas step ends without a failed attempt,
 * overseas builds start the scripts at once, while others also need intranet mode or a successful
 * login. Login and asset events may come in either order, so each handler checks what the other
 * has recorded. The start is guarded by a flag in GameGlobal and ends by destroying the component,
 * whose OnDestroy takes its listeners off.
 */
#include "app/GameEntrance.h"

#include "app/StartupSources.h"

#include "assets/AssetHelper.h"
#include "assets/GameGlobal.h"
#include "assets/SceneManager.h"
#include "assets/patch/PatchManager.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "assets/process/AssetProcess.h"
#include "core/DebugUtils.h"
#include "core/Debuger.h"
#include "core/DefineSymbols.h"
#include "core/GameExceptionHandle.h"
#include "core/events/CSEventManager.h"
#include "core/language/LanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/ConfigData.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEntrance.h"
#include "net/sdk/HBSDK.h"
#include "net/sdk/NotificationManager.h"
#include "net/sdk/PlatformManager.h"
#include "net/sdk/PushManager.h"
#include "platform/device/CrashReportClient.h"
#include "platform/device/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/panels/PreLoginPanel.h"
#include "world/audio/AudioManager.h"

using KDV::Asset::AssetHelper;
using KDV::Asset::AssetProcess;
using KDV::Asset::AssetProcessType;
using KDV::Asset::PolicyUtil;
using KDV::Asset::VersionUtil;
using platform::engine::Engine;
using platform::engine::EngineLog;

namespace {

constexpr const char* kPatchTypeNames[] = {"Large", "Small", "Micro"};

// Without an asset configuration the answer is 0, which InitConfigs treats as a non-production
// type because it is below 100.
int PolicyUrlTypeOfConfig() {
    auto config = AssetHelper::AssetConfig();
    return config ? config->policyUrlType : 0;
}

// The strategy address without its scheme and host: addresses stay out of the log.
std::string AddressForLog(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return "***" + (path == std::string::npos ? std::string() : url.substr(path));
}

// std::to_string writes six decimals, so 45.5 arrives as "45.500000" and leaves as "45.5". For 100
// the zeros are stripped only as far as the point, which then goes too, giving "100".
std::string FloatText(float value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void GameEntrance::DoInit() {
    // Configuration comes first so that the log level and sleep and frame settings are in force
    // before any service starts.
    InitConfigs();
    InitScripts();
    CSEventManager::AddListener(CSEventType::OnAssetProcessEnd,
                                Delegate<AssetProcessType>::Bind(this, &GameEntrance::OnAssetProcessEnd));
    // The flag records that this listener was added, so that OnDestroy removes it only in builds
    // that have it.
    if (DefineSymbols::IsCN() && !DefineSymbols::IsWX()) {
        CSEventManager::AddListener(CSEventType::OnLoginSDKSuccess,
                                    Delegate<>::Bind(this, &GameEntrance::OnLoginSDKSuccess));
        listensForLogin_ = true;
    }
    // An overseas build only creates the asset process; nothing else would ever start it.
    if (DefineSymbols::IsHW()) AssetProcess::Instance()->Init();
}

void GameEntrance::InitConfigs() {
    ConfigData::UseEncryptedLua = true;
    auto& engine = Engine::Current();
    engine.screen().sleepTimeout = platform::engine::ScreenState::NeverSleep;
    engine.application().targetFrameRate = kTargetFrameRate;
    // The open-circle symbol selects this branch whatever the policy type. Only this branch
    // installs the exception handler.
    if (PolicyUrlTypeOfConfig() < 100 || DefineSymbols::IsOpenCircle()) {
        if (!DefineSymbols::LogEnabled()) Debuger::SetLogLevel(static_cast<int>(Debuger::LogLevel::LogError));
        GameExceptionHandle::Init();
    } else {
        // Production: silent; the debug console opens only on its hidden trigger gesture.
        if (!DefineSymbols::LogEnabled()) Debuger::SetLogLevel(0);
        platform::device::DebugConsole::SetHiddenTriggerMode(true);
    }
    LogConfig();
}

void GameEntrance::LogConfig() {
    EngineLog::Log(ConfigData::UseEncryptedLua ? "--使用已加密Lua脚本--" : "--使用未加密Lua脚本--");
    EngineLog::Log("--当前策略地址：" + AddressForLog(PolicyUtil::GetPolicyUrl()) + "--");
    if (!DefineSymbols::IsEditor()) {
        auto config = AssetHelper::AssetConfig();
        const int patchType = config ? config->patchType : 0;
        // Guards the array index: type 1 prints "Small", while a value outside 0 to 2, such as 7,
        // is printed as a number.
        const std::string name =
            patchType >= 0 && patchType < 3 ? kPatchTypeNames[patchType] : std::to_string(patchType);
        EngineLog::Log("--分包类型：" + name + "--");
        EngineLog::Log(DefineSymbols::SkipHotUpdate() ? "--已跳过热更新--" : "--未跳过热更新--");
    }
    EngineLog::Log(DebugUtils::IntranetMode() ? "--已开启内网模式--" : "--未开启内网模式--");
    const auto& screen = Engine::Current().screen();
    EngineLog::Log("--屏幕尺寸 width:" + std::to_string(screen.width) + " height:" + std::to_string(screen.height) +
                   " safeWidth:" + FloatText(screen.safeArea.width) +
                   " safeHeight:" + FloatText(screen.safeArea.height));
}

void GameEntrance::InitScripts() {
    StartupSources::StartCommonServices();
    KDV::Asset::PatchManager::Instance().Init();
    // Overseas builds put off Init to the end of DoInit, when the OnAssetProcessEnd listener is
    // already registered.
    if (DefineSymbols::IsHW()) AssetProcess::Instance()->Startup();
    else AssetProcess::Instance()->Init();
    AudioManager::Instance()->Startup();
    PlatformManager::Instance()->Init();
    StartupSources::ConnectPreLoginPlatformHooks();
    if (DefineSymbols::IsHW()) {
        NotificationManager::Instance()->Init();
        PushManager::Instance().Init();
    }
    KDV::Lua::LuaEntrance::Instance()->Init();
}

void GameEntrance::OnAssetProcessEnd(AssetProcessType state) {
    if (state == AssetProcessType::RequireLuas) {
        // A failed attempt is retried (or prompted) by the process; the scripts are not ready.
        AssetProcess* process = AssetProcess::Instance();
        if (process && process->LastAttemptFailed()) return;
        if (DefineSymbols::IsHW()) {
            StartGame();
            return;
        }
        // Set even when the login is still pending, because OnLoginSDKSuccess reads it to decide
        // whether it may start the game.
        isRequireLuasProcessEnd = true;
        if (DebugUtils::IntranetMode() || LoginAllowsStart()) StartGame();
    } else if (state == AssetProcessType::PreLoad) {
        OnPreloadEnd();
        TellCrashReportService();
    }
}

void GameEntrance::TellCrashReportService() {
    // The version is recorded with or without a login. The user id follows only if the platform
    // manager, its login data and a non-empty id are all there.
    auto& crashReport = platform::device::CrashReportClient::Instance();
    crashReport.SetSceneValue("assetVersion", VersionUtil::GetCacheVersion());
    PlatformManager* platform = PlatformManager::Instance();
    if (!platform || !platform->mLoginData) return;
    const auto& userId = platform->mLoginData->userId();
    if (userId && !userId->empty()) crashReport.SetUserId(*userId);
}

bool GameEntrance::LoginAllowsStart() const {
    // IsLoginKill overrides a successful login, so both flags have to be right.
    PlatformManager* platform = PlatformManager::Instance();
    return platform && platform->IsLoginSuccess && !platform->IsLoginKill;
}

void GameEntrance::OnLoginSDKSuccess() {
    // A login that comes before the scripts are required does nothing here; OnAssetProcessEnd then
    // finds the login state itself and starts the game.
    if (!DefineSymbols::IsCN() || !isRequireLuasProcessEnd || !LoginAllowsStart()) return;
    StartGame();
}

void GameEntrance::OnPreloadEnd() {
    LanguageManager::Instance().Init();
    KDV::Scene::SceneManager::Instance().Init();
}

void GameEntrance::StartGame() {
    GameGlobal* global = GameGlobal::Instance();
    // Both the asset and the login path can lead here, and this makes a second call harmless. The
    // flag is kept outside this component, which is destroyed after the start.
    if (global->IsGameStarted) return;
    LogConfig2();
    LocalSaveManager::Instance().common_FirstStart.SetValue(false);
    // LuaBehaviour is initialised before LuaEntrance runs the scripts' start.
    KDV::Lua::LuaBehaviour::Instance()->Init();
    try {
        KDV::Lua::LuaEntrance::Instance()->StartGame();
    } catch (const std::exception& e) {
        // The scripts' own failure: written out, and the start still counts as done.
        EngineLog::Exception(std::string("LuaStart() failed: ") + e.what());
    }
    // Reached after a caught script exception as well, so a failed start is not tried again by a
    // later event.
    global->IsGameStarted = true;
    DestroyThis();
}

void GameEntrance::LogConfig2() { EngineLog::Log("--本地化：" + VersionUtil::GetLocalization_Static() + "--"); }

void GameEntrance::DestroyThis() { platform::engine::SceneObject::Destroy(this); }

void GameEntrance::OnDestroy() {
    // The delegate is built anew from the same object and method as in DoInit to name the listener
    // to remove. Left registered, it would refer to a destroyed component.
    CSEventManager::RemoveListener(CSEventType::OnAssetProcessEnd,
                                   Delegate<AssetProcessType>::Bind(this, &GameEntrance::OnAssetProcessEnd));
    if (listensForLogin_)
        CSEventManager::RemoveListener(CSEventType::OnLoginSDKSuccess,
                                       Delegate<>::Bind(this, &GameEntrance::OnLoginSDKSuccess));
}
