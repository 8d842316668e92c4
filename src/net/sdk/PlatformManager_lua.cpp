#include "net/sdk/PlatformManager_lua.h"

#include "core/events/Delegate_lua.h"
#include "net/sdk/NotificationManager.h"
#include "net/sdk/PlatformManager.h"
#include "net/sdk/PushManager.h"
#include "platform/script/ScriptEnv.h"

namespace {

using LoginData = PlatformManager::LoginData;
using Text = PlatformManager::Text;

void BindLoginData(platform::script::ScriptEnv& env) {
    env.BindClass<LoginData>("PlatformManager.LoginData")
        .StaticFunction("New", [] { return std::make_shared<LoginData>(); })
        .Property("token", &LoginData::token, &LoginData::Settoken)
        .Property("gameId", &LoginData::gameId, &LoginData::SetgameId)
        .Property("partnerId", &LoginData::partnerId, &LoginData::SetpartnerId)
        .Property("refer", &LoginData::refer, &LoginData::Setrefer)
        .Property("userId", &LoginData::userId, &LoginData::SetuserId)
        .Field("dev", &LoginData::dev)
        .Field("afid", &LoginData::afid);
}

}  // namespace

void BindPlatformManager(platform::script::ScriptEnv& env) {
    env.BindClass<PlatformManager>("PlatformManager")
        .StaticFunction("Instance", [] { return PlatformManager::Instance(); })
        .StaticFunction("GetFreeSpaceInMb", [] { return PlatformManager::GetFreeSpaceInMb(); })
        .StaticFunction("EncodeUrl", [](Text url) { return PlatformManager::EncodeUrl(url); })
        .Field("IsLoginSuccess", &PlatformManager::IsLoginSuccess)
        .Field("IsLoginCancel", &PlatformManager::IsLoginCancel)
        .Field("IsLoginKill", &PlatformManager::IsLoginKill)
        .Field("mLoginData", &PlatformManager::mLoginData)
        .Field("AccountUid", &PlatformManager::AccountUid)
        .Field("GameUid", &PlatformManager::GameUid)
        .Method("Init", [](PlatformManager* self) { self->Init(); })
        .Method("Login", &PlatformManager::Login)
        .Method("ChangeAccount", &PlatformManager::ChangeAccount)
        .Method("AgeAppropriateIcon", &PlatformManager::AgeAppropriateIcon)
        .Method("ClickAppropriateIcon", &PlatformManager::ClickAppropriateIcon)
        .Method("UserAgreement", &PlatformManager::UserAgreement)
        .Method("QuitGame", &PlatformManager::QuitGame)
        .Method("GetAppConfig", &PlatformManager::GetAppConfig)
        .Method("GetChannelId", &PlatformManager::GetChannelId)
        .Method("GetGameId", &PlatformManager::GetGameId)
        .Method("RequestItemPrice", [](PlatformManager* self, std::string jsonStr) { self->RequestItemPrice(jsonStr); })
        .Method("RegisterEvent",
                [](PlatformManager* self, PlatformManager::SDKEventHandler handler) {
                    self->RegisterEvent(std::move(handler));
                })
        .Method("EventSDKHandler",
                [](PlatformManager* self, Text funcName, Text data) { self->EventSDKHandler(funcName, data); });
    BindLoginData(env);
    env.BindClass<NotificationManager>("NotificationManager")
        .StaticFunction("Instance", [] { return NotificationManager::Instance(); })
        .Method("Init", [](NotificationManager* self) { self->Init(); });
    env.BindClass<PushManager>("PushManager")
        .StaticFunction("Instance", [] { return &PushManager::Instance(); })
        .Method("Init", [](PushManager* self) { self->Init(); });
}

void RegisterPlatformManagerBindings() { platform::script::ScriptEnv::AddBindingSet(&BindPlatformManager); }
