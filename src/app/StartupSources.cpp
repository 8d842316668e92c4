/*
 * Connects the platform manager to its two readers, telemetry and the pre-login panel, and starts
 * the services the entrances share. The connections are functions that fetch the manager when
 * called, so they can be installed before it has any login data. Each one that uses the manager
 * checks for application quit first, then for a null manager.
 */
#include "app/StartupSources.h"

#include <optional>

#include "core/CSBehaviour.h"
#include "core/Loom.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/timers/Timer.h"
#include "net/sdk/HBSDK.h"
#include "net/sdk/PlatformManager.h"
#include "net/telemetry/LogPointManager.h"
#include "ui/panels/PreLoginPanel.h"

// The telemetry's view of the platform manager: what the login and the SDK told it.
void StartupSources::Connect() {
    LogPointManager::Instance().sources().platform = []() -> std::optional<LogPointManager::PlatformInfo> {
        // Checked before Instance(), so the manager is not requested while the application quits.
        // The caller gets no value here, whereas a null manager below gives a default-built info.
        if (PlatformManager::applicationQuit()) return std::nullopt;
        LogPointManager::PlatformInfo info;
        PlatformManager* manager = PlatformManager::Instance();
        if (!manager) return info;
        if (const auto& login = manager->mLoginData) {
            info.userId = login->userId();
            // A login field that is not set is reported as an empty string.
            info.afid = login->afid.value_or("");
            info.dev = login->dev.value_or("");
        }
        info.accountUid = manager->AccountUid.value_or("");
        info.gameUid = manager->GameUid.value_or("");
        info.partnerId = manager->GetChannelId();
        info.gameId = manager->GetGameId();
        return info;
    };
}

void StartupSources::ConnectPreLoginPlatformHooks() {
    PreLoginPanel::PlatformHooks hooks;
    hooks.isLoginCancel = [] {
        if (PlatformManager::applicationQuit()) return false;
        PlatformManager* manager = PlatformManager::Instance();
        // Quitting or having no manager both count as a login that was not cancelled.
        return manager && manager->IsLoginCancel;
    };
    hooks.login = [] {
        if (PlatformManager::applicationQuit()) return;
        if (PlatformManager* manager = PlatformManager::Instance()) manager->Login();
    };
    hooks.showAgeAppropriateDialog = [] { hbsdk::HBSDK::ShowAgeAppropriateDialog(); };
    PreLoginPanel::SetPlatformHooks(std::move(hooks));
}

void StartupSources::StartCommonServices() {
    // Goes first so that the telemetry's Init already finds its platform source.
    Connect();
    LogPointManager::Instance().Init();
    LocalSaveManager::Instance().Init();
    LoginLanguageManager::Instance().Init();
    Loom::Instance()->Startup();
    CSBehaviour::Instance()->Startup();
    Timer::Instance()->Startup();
}
