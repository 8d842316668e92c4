/*
 * Turns the SDK's callbacks into host state, events and telemetry. A login or account change first
 * stores the token and flags in the platform manager, then raises the host event, then tells the
 * scripts, so that whoever reacts to an event already finds the new state. Three flags carry the
 * login state between callbacks: IsLoginSuccess, IsLoginCancel and IsLoginKill, the last of which
 * can stop a pending account change. Retries run through the timer and check the state again when
 * they fire. Callbacks for sharing, extension features, ads, app reviews and live media are only
 * logged.
 */
#include "net/sdk/HBSDKCallbackHandler.h"

#include "assets/GameGlobal.h"
#include "core/events/CSEventManager.h"
#include "core/timers/Timer.h"
#include "net/sdk/HBSDK.h"
#include "net/sdk/PlatformManager.h"
#include "net/telemetry/LogPointEvent.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

using hbsdk::HBJson;
using hbsdk::Text;

namespace {

constexpr const char* kMaskedSecret = "***";

template <class R>
std::string JsonOf(const R* info) {
    return HBJson::ToJson(info);
}

// Builds the fields of a failed log point. The code and msg keys are present even when the failure
// is null or lacks them; their values are then absent, so the set of keys stays the same.
StringDictionary FailureFields(const hbsdk::HBFailBean* failure) {
    StringDictionary content{{"IsSuccess", "false"}};
    content.emplace_back("code", failure ? failure->code : std::nullopt);
    content.emplace_back("msg", failure ? failure->msg : std::nullopt);
    return content;
}

// Can be null, so each user tests the result and skips its state change when there is no manager.
PlatformManager* Manager() { return PlatformManager::Instance(); }

// Creates the login data on first use and afterwards updates the same object, so holders of the
// shared pointer see the new token. A null answer clears the stored token instead of keeping the
// previous account's.
void SetToken(const hbsdk::HBLoginBean* info) {
    PlatformManager* manager = Manager();
    if (!manager) return;
    if (!manager->mLoginData) manager->mLoginData = std::make_shared<PlatformManager::LoginData>();
    manager->mLoginData->Settoken(info ? info->token : std::nullopt);
}

}  // namespace

void HBSDKCallbackHandler::Log(const std::string& text) {
    platform::engine::EngineLog::Log(std::string(kLogHead) + " " + text);
}

std::string HBSDKCallbackHandler::LoggableJson(const hbsdk::HBLoginBean* info) {
    if (!info) return JsonOf(info);
    // Works on a copy, because the caller still needs the real token for the scripts.
    hbsdk::HBLoginBean masked = *info;
    // Only a present token is replaced, so the log still shows when the SDK sent none.
    if (masked.token) masked.token = kMaskedSecret;
    return HBJson::ToJson(masked);
}

// The failure is read only when success is false, so successful callers pass nullptr.
void HBSDKCallbackHandler::SendLoginEnd(bool success, const hbsdk::HBFailBean* failure) {
    StringDictionary content = success ? StringDictionary{{"IsSuccess", "true"}} : FailureFields(failure);
    LogPointManager::Instance().SendLogPoint(LogPointEvent::Event_SDKLoginEnd, content);
}

// Without a platform manager the event is dropped, not queued.
void HBSDKCallbackHandler::SendScriptEvent(const std::string& name, const Text& data) {
    if (PlatformManager* manager = Manager()) manager->EventSDKHandler(name, data);
}

// Before the global object exists, the game counts as not started.
bool HBSDKCallbackHandler::IsGameStarted() {
    GameGlobal* global = GameGlobal::Instance();
    return global && global->IsGameStarted;
}

// Binds the callback on first use and registers that same one on later calls. Once it is bound,
// the retry argument is ignored, so each callback member must always be paired with the same
// method. Without a timer no retry takes place.
void HBSDKCallbackHandler::ScheduleRetry(TimerCallBack& callback,
                                         void (HBSDKCallbackHandler::*retry)(const std::vector<EventArg>&)) {
    if (!callback) callback = TimerCallBack::Bind(this, retry);
    if (Timer* timer = Timer::Instance()) timer->Register(callback, kRetryDelaySeconds, 0, false, {});
}

// If the new attempt fails as well, OnInitFail schedules the next one; this handler sets no limit
// on the number of attempts.
void HBSDKCallbackHandler::RetryInit(const std::vector<EventArg>&) {
    if (PlatformManager* manager = Manager()) manager->Init();
}

void HBSDKCallbackHandler::RetryAfterLogout(const std::vector<EventArg>&) {
    PlatformManager* manager = Manager();
    // OnLogoutSuccess clears IsLoginKill, so finding it set here means a failed authentication
    // check arrived during the 0.2 s wait; the account change is then left out.
    if (!manager || manager->IsLoginKill) return;
    // The logout set this flag; it is cleared before the new attempt so that a later true value
    // belongs to that attempt.
    manager->IsLoginCancel = false;
    hbsdk::HBSDK::ChangeAccount();
}

void HBSDKCallbackHandler::RetryAgeAppropriateIcon(const std::vector<EventArg>&) {
    // Checked when the timer fires, not when it is set, so the chain of retries ends once the game
    // has started.
    if (IsGameStarted()) return;
    hbsdk::HBSDK::GetAgeAppropriateIcon();
}

void HBSDKCallbackHandler::OnInitSuccess() { Log("收到原生回调：初始化成功"); }

// The scripts hear of each failed attempt, and each one also sends an init-end log point, so
// repeated failures produce repeated points.
void HBSDKCallbackHandler::OnInitFail(const hbsdk::HBFailBean* info) {
    const std::string json = JsonOf(info);
    Log("收到原生回调：初始化失败，" + json);
    SendScriptEvent("OnInitFail", json);
    ScheduleRetry(initRetry_, &HBSDKCallbackHandler::RetryInit);
    StringDictionary content = FailureFields(info);
    LogPointManager::Instance().SendLogPoint(LogPointEvent::Event_SDKInitEnd, content);
}

void HBSDKCallbackHandler::OnLoginSuccess(const hbsdk::HBLoginBean* info) {
    Log("收到原生回调：登录成功，" + LoggableJson(info));
    // The token and the success flag must be in place before the dispatch, since event handlers
    // run with whatever state the manager holds then.
    SetToken(info);
    if (PlatformManager* manager = Manager()) manager->IsLoginSuccess = true;
    CSEventManager::Dispatch(CSEventType::OnLoginSDKSuccess);
    // The scripts receive the real token here; only the log line above is masked. Do not reuse
    // this JSON for logging.
    SendScriptEvent("OnLoginSuccess", JsonOf(info));
    SendLoginEnd(true, nullptr);
}

// Leaves IsLoginSuccess as it was and sends no login-end log point, unlike a failed login.
void HBSDKCallbackHandler::OnLoginCancel() {
    Log("收到原生回调：登录取消");
    if (PlatformManager* manager = Manager()) manager->IsLoginCancel = true;
    SendScriptEvent("OnLoginCancel", std::nullopt);
}

void HBSDKCallbackHandler::OnLoginFail(const hbsdk::HBFailBean* info) {
    const std::string json = JsonOf(info);
    Log("收到原生回调：登录失败，" + json);
    if (PlatformManager* manager = Manager()) {
        manager->IsLoginSuccess = false;
        manager->IsLoginCancel = true;
    }
    SendScriptEvent("OnLoginFail", json);
    SendLoginEnd(false, info);
}

// Resets all three flags before the retry is scheduled: success and kill become false, cancel
// becomes true. The retry relies on kill being false unless something sets it again in between.
void HBSDKCallbackHandler::OnLogoutSuccess() {
    Log("收到原生回调：注销账号成功");
    if (PlatformManager* manager = Manager()) {
        manager->IsLoginSuccess = false;
        manager->IsLoginKill = false;
        manager->IsLoginCancel = true;
    }
    ScheduleRetry(logoutRetry_, &HBSDKCallbackHandler::RetryAfterLogout);
    SendScriptEvent("OnLogoutSuccess", std::nullopt);
}

// A failed logout changes no flag and schedules nothing, so the current login state stays in
// force.
void HBSDKCallbackHandler::OnLogoutFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：注销账号失败，" + JsonOf(info));
}

void HBSDKCallbackHandler::OnChangeAccountSuccess(const hbsdk::HBLoginBean* info) {
    Log("收到原生回调：切换账号成功，" + LoggableJson(info));
    SetToken(info);
    if (PlatformManager* manager = Manager()) manager->IsLoginSuccess = true;
    CSEventManager::Dispatch(CSEventType::OnLoginSDKSuccess);
    SendScriptEvent("OnChangeAccountSuccess", JsonOf(info));
    // An account change before the game starts counts as the end of a login; once the game is
    // running, no such log point is sent.
    if (!IsGameStarted()) SendLoginEnd(true, nullptr);
}

void HBSDKCallbackHandler::OnChangeAccountFail(const hbsdk::HBFailBean* info) {
    // IsLoginSuccess is left alone, so an account that was logged in before the failed change
    // still counts as logged in.
    if (PlatformManager* manager = Manager()) manager->IsLoginCancel = true;
    const std::string json = JsonOf(info);
    Log("收到原生回调：切换账号失败，" + json);
    SendScriptEvent("OnChangeAccountFail", json);
}

// No goods are granted here; the scripts get the answer as JSON and act on it.
void HBSDKCallbackHandler::OnPaySuccess(const hbsdk::HBPayBean* info) {
    const std::string json = JsonOf(info);
    Log("收到原生回调：支付成功，" + json);
    SendScriptEvent("OnPaySuccess", json);
}

void HBSDKCallbackHandler::OnPayFail(const hbsdk::HBFailBean* info) {
    const std::string json = JsonOf(info);
    Log("收到原生回调：支付失败，" + json);
    SendScriptEvent("OnPayFail", json);
}

void HBSDKCallbackHandler::OnShareSuccess() { Log("收到原生回调：分享成功"); }
void HBSDKCallbackHandler::OnShareFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：分享失败，" + JsonOf(info));
}
void HBSDKCallbackHandler::OnShareCancel() { Log("收到原生回调：取消分享"); }

void HBSDKCallbackHandler::OnPerformFeatureSuccess(const hbsdk::HBPerformFeatureSuccessBean* info) {
    Log("收到原生回调：调用扩展方法成功，" + JsonOf(info));
}

void HBSDKCallbackHandler::OnPerformFeatureFail(const hbsdk::HBPerformFeatureFailBean* info) {
    Log("收到原生回调：调用扩展方法失败，" + JsonOf(info));
}

// Quits the host application at once; the cancel callback below changes nothing.
void HBSDKCallbackHandler::OnExitConfirm() {
    Log("收到原生回调：确认退出游戏");
    platform::engine::Engine::Current().Quit();
}

void HBSDKCallbackHandler::OnExitCancel(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：取消退出游戏，" + JsonOf(info));
}
void HBSDKCallbackHandler::OnAuthResultCheckSuccess() { Log("收到原生回调：无需踢下线"); }

// Marks the player as having to be removed and tells the scripts, but does not log out itself. The
// kill flag stays set until a logout succeeds, and meanwhile blocks the delayed account change.
void HBSDKCallbackHandler::OnAuthResultCheckFail(const hbsdk::HBFailBean* info) {
    const std::string json = JsonOf(info);
    Log("收到原生回调：需要踢下线，" + json);
    if (PlatformManager* manager = Manager()) {
        manager->IsLoginSuccess = false;
        manager->IsLoginKill = true;
    }
    SendScriptEvent("OnAuthResultCheckFail", json);
}

void HBSDKCallbackHandler::OnAgeAppropriateIconSuccess(const hbsdk::HBAgeAppropriateIconBean* info) {
    Log("收到原生回调：获取适龄图标成功，" + JsonOf(info));
    // A null answer or a missing address becomes an empty string, and the event is still raised,
    // so its receivers must handle an empty address.
    const std::string iconUrl = info ? info->iconUrl.value_or("") : std::string();
    CSEventManager::Dispatch(CSEventType::OnAgeAppropriateIconSuccess, iconUrl);
}

void HBSDKCallbackHandler::OnAgeAppropriateIconFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：获取适龄图标失败，" + JsonOf(info));
    ScheduleRetry(iconRetry_, &HBSDKCallbackHandler::RetryAgeAppropriateIcon);
}

void HBSDKCallbackHandler::OnRewardedAdSuccess() { Log("收到原生回调：观看激励广告成功"); }
void HBSDKCallbackHandler::OnRewardedAdFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：观看激励广告失败，" + JsonOf(info));
}
void HBSDKCallbackHandler::OnRewardedAdCancel() { Log("收到原生回调：取消观看激励广告"); }
void HBSDKCallbackHandler::OnAppReviewSuccess() { Log("收到原生回调：应用内评价成功"); }
void HBSDKCallbackHandler::OnAppReviewFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：应用内评价失败，" + JsonOf(info));
}

// A null map is sent to the scripts as the JSON text null, while an empty one is sent as {}. The
// script event names here differ from the callback's own name, so search for both when tracing a
// price query.
void HBSDKCallbackHandler::OnQueryProductDetailsSuccess(const hbsdk::HBProductDetailMap* details) {
    const std::string json =
        details ? HBJson::Dump(hbsdk::HBProductDetailMapJson::ToValue(*details)) : HBJson::Dump(HBJson::Json());
    Log("收到原生回调：查询商品信息列表成功，" + json);
    SendScriptEvent("requireItemPriceSuccess", json);
}

void HBSDKCallbackHandler::OnQueryProductDetailsFail(const hbsdk::HBFailBean* info) {
    const std::string json = JsonOf(info);
    Log("收到原生回调：查询商品信息列表失败，" + json);
    SendScriptEvent("requireItemPriceFail", json);
}

void HBSDKCallbackHandler::OnLiveVideoOpenSuccess() { Log("收到原生回调：打开直播成功"); }
void HBSDKCallbackHandler::OnLiveVideoOpenFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：打开直播失败，" + JsonOf(info));
}
void HBSDKCallbackHandler::OnLiveVideoCloseSuccess() { Log("收到原生回调：关闭直播成功"); }
void HBSDKCallbackHandler::OnLiveVideoCloseFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：关闭直播失败，" + JsonOf(info));
}
void HBSDKCallbackHandler::OnLiveRadioOpenSuccess() { Log("收到原生回调：打开电台成功"); }
void HBSDKCallbackHandler::OnLiveRadioOpenFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：打开电台失败，" + JsonOf(info));
}
void HBSDKCallbackHandler::OnLiveRadioCloseSuccess() { Log("收到原生回调：关闭电台成功"); }
void HBSDKCallbackHandler::OnLiveRadioCloseFail(const hbsdk::HBFailBean* info) {
    Log("收到原生回调：关闭电台失败，" + JsonOf(info));
}

// The voice state is not stored or passed on, so the host keeps no record of it; the same holds
// for the video callback below.
void HBSDKCallbackHandler::OnLiveRadioVoiceChange(const hbsdk::HBLiveRadioBean* info) {
    Log("收到原生回调：电台声音发生变化了，" + JsonOf(info));
}

void HBSDKCallbackHandler::OnLiveVideoVoiceChange(const hbsdk::HBLiveVideoBean* info) {
    Log("收到原生回调：直播声音发生变化了，" + JsonOf(info));
}
