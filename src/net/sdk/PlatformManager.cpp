#include "net/sdk/PlatformManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assets/patch/PolicyUtil.h"
#include "assets/process/AssetProcessImpl.h"
#include "core/DebugUtils.h"
#include "net/sdk/HBSDK.h"
#include "net/sdk/HBSDKService.h"
#include "net/telemetry/LogPointEvent.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/Engine.h"

using hbsdk::HBSDK;

void PlatformManager::Init() {
    HBSDKService::Instance();
    KDV::Asset::AssetProcessImpl::SetFreeSpaceQuery(&PlatformManager::GetFreeSpaceInMb);
    KDV::Asset::PolicyUtil::sources().account = [] {
        PlatformManager* manager = PlatformManager::Instance();
        return manager && manager->mLoginData ? manager->mLoginData->userId().value_or("") : std::string();
    };
    if (DebugUtils::IntranetMode()) return;
    Login();
    HBSDK::GetAgeAppropriateIcon();
    GetAppConfig();
}

void PlatformManager::Login() {
    if (IsLoginKill) return;
    LogPointManager::Instance().SendLogPoint(LogPointEvent::Event_SDKLoginStart);
    IsLoginCancel = false;
    HBSDK::Login();
}

void PlatformManager::ChangeAccount() {
    if (IsLoginKill) return;
    IsLoginCancel = false;
    HBSDK::ChangeAccount();
}

void PlatformManager::AgeAppropriateIcon() { HBSDK::GetAgeAppropriateIcon(); }
void PlatformManager::ClickAppropriateIcon() { HBSDK::ShowAgeAppropriateDialog(); }
void PlatformManager::UserAgreement() { HBSDK::ShowUserAgreementDialog(); }
void PlatformManager::QuitGame() { HBSDK::ShowExitDialog(); }

void PlatformManager::GetAppConfig() {
    const auto config = HBSDK::GetAppConfig();
    if (!config) return;
    if (!mLoginData) mLoginData = std::make_shared<LoginData>();
    mLoginData->SetgameId(config->gameId);
    mLoginData->SetpartnerId(config->partnerId);
    mLoginData->Setrefer(config->refer);
}

std::string PlatformManager::GetChannelId() {
    const auto config = HBSDK::GetAppConfig();
    return config ? config->partnerId.value_or("") : "undefine";
}

std::string PlatformManager::GetGameId() {
    const auto config = HBSDK::GetAppConfig();
    return config ? config->gameId.value_or("") : "undefine";
}

void PlatformManager::RequestItemPrice(const std::string& jsonStr) {
    const auto parsed = nlohmann::json::parse(jsonStr);  // a reading error goes to the caller
    std::optional<std::vector<std::string>> productIds;
    if (!parsed.is_null()) {
        if (!parsed.is_array()) throw std::invalid_argument("RequestItemPrice: not a JSON array of product ids");
        productIds.emplace();
        for (const auto& id : parsed) {
            if (!id.is_string()) throw std::invalid_argument("RequestItemPrice: a product id is not a text");
            productIds->push_back(id.get<std::string>());
        }
    }
    HBSDK::QueryProductDetails(productIds);
}

int PlatformManager::GetFreeSpaceInMb() {
    // The free storage of the data folder, so that the downloads' disk reserve means something.
    if (!platform::engine::Engine::HasCurrent()) return kFreeSpaceUnknownMb;
    auto& engine = platform::engine::Engine::Current();
    const int64_t mb = engine.device().FreeDiskBytes(engine.application().persistentDataPath) / 1048576;
    return static_cast<int>(std::min<int64_t>(mb, std::numeric_limits<int>::max()));
}

PlatformManager::Text PlatformManager::EncodeUrl(const Text& url) {
    if (!url) return std::nullopt;
    std::string out;
    out.reserve(url->size());
    for (const unsigned char c : *url) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
        if (kept) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

void PlatformManager::RegisterEvent(SDKEventHandler handler) { onSDKEvent = std::move(handler); }

void PlatformManager::EventSDKHandler(const Text& funcName, const Text& data) {
    if (onSDKEvent) onSDKEvent(funcName, data);
}
