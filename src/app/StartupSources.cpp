#include "app/StartupSources.h"

#include <optional>

#include "assets/AssetHelper.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "core/CSBehaviour.h"
#include "core/DebugUtils.h"
#include "core/DefineSymbols.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/language/LoginLanguageManager.h"
#include "core/Loom.h"
#include "core/timers/Timer.h"
#include "net/sdk/HBSDK.h"
#include "net/telemetry/LogPointManager.h"
#include "net/sdk/PlatformManager.h"
#include "ui/panels/PreLoginPanel.h"

using KDV::Asset::AssetHelper;
using KDV::Asset::PolicyUtil;
using KDV::Asset::VersionUtil;

namespace {

int PolicyUrlTypeOfConfig() {
    auto config = AssetHelper::AssetConfig();
    return config ? config->policyUrlType : 0;
}

}  // namespace

void StartupSources::Connect() {
    auto& policy = PolicyUtil::sources();
    policy.policyUrlType = [] { return static_cast<KDV::Asset::PolicyUrlType>(PolicyUrlTypeOfConfig()); };
    policy.deviceName = [] { return DebugUtils::DeviceName(); };
    policy.isCN = [] { return DefineSymbols::IsCN(); };
    policy.is58Test = [] { return DefineSymbols::Is58Test(); };
    policy.setForceUpdateAsset = [](bool value) { DebugUtils::SetForceUpdateAsset(value); };

    auto& version = VersionUtil::sources();
    version.getSaved = [](const std::string& key, const std::string& fallback) {
        auto& saved = LocalSaveManager::Instance();
        if (key == VersionUtil::VersionKey) return saved.common_Version.GetValue();
        if (key == VersionUtil::CleanSandboxVersionKey) return saved.common_CleanSandboxVersion.GetValue();
        return fallback;
    };
    version.setSaved = [](const std::string& key, const std::string& value) {
        auto& saved = LocalSaveManager::Instance();
        if (key == VersionUtil::VersionKey) saved.common_Version.SetValue(value);
        if (key == VersionUtil::CleanSandboxVersionKey) saved.common_CleanSandboxVersion.SetValue(value);
    };
    version.isLargePatch = [] {
        auto config = AssetHelper::AssetConfig();
        return !config || config->patchType == 0;
    };
    version.gpResourcesFolder = [] {
        auto config = AssetHelper::AssetConfig();
        return config ? config->gpResourcesFolder : std::string();
    };
    version.localization = [] {
        auto config = AssetHelper::AssetConfig();
        return config ? config->localization : std::string();
    };
    version.loginLanguageCode = [] {
        const auto& language = LoginLanguageManager::Instance().currentLanguageData;
        return language ? language->localization : std::string();
    };
    version.isCN = [] { return DefineSymbols::IsCN(); };

    auto& telemetry = LogPointManager::Instance().sources();
    telemetry.intranetMode = [] { return DebugUtils::IntranetMode(); };
    telemetry.isHW = [] { return DefineSymbols::IsHW(); };
    telemetry.platform = []() -> std::optional<LogPointManager::PlatformInfo> {
        if (PlatformManager::applicationQuit()) return std::nullopt;
        LogPointManager::PlatformInfo info;
        PlatformManager* manager = PlatformManager::Instance();
        if (!manager) return info;
        if (const auto& login = manager->mLoginData) {
            info.userId = login->userId();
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
    Connect();
    LogPointManager::Instance().Init();
    LocalSaveManager::Instance().Init();
    LoginLanguageManager::Instance().Init();
    Loom::Instance()->Startup();
    CSBehaviour::Instance()->Startup();
    Timer::Instance()->Startup();
}
