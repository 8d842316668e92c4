/*
 * Forwards SDK operations to the host activity as a method name plus arguments, with records
 * travelling as JSON text made by HBJson. Nearly all of them run Call inside Guarded, so a missing
 * activity or a failing method ends as a line on the standard output, and an operation with a
 * result returns the default it set beforehand. GetUserInfo calls without that guard, and
 * SelectRole sends nothing. The activity is read once, in the constructor, so the first
 * GetInstance has to come while the engine that provides it is current.
 */
#include "net/sdk/HBAndroidImpl.h"

#include <iostream>
#include <stdexcept>

#include "net/sdk/HBSDKListener.h"
#include "platform/device/AndroidBridge.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"

using platform::device::AndroidActivity;
using platform::engine::EngineLog;

namespace hbsdk {
namespace {

// A record check before a call: a missing record is refused with its message.
bool Refused(const void* record, const char* message) {
    if (record) return false;
    EngineLog::Error(message);
    return true;
}

}  // namespace

// An instance made while no engine is current holds no activity and registers no reset, so its
// calls keep failing until ResetForTests drops it and a later GetInstance builds a new one.
HBAndroidImpl* HBAndroidImpl::GetInstance() {
    if (INSTANCE) return INSTANCE.get();
    INSTANCE.reset(new HBAndroidImpl());
    // The activity belongs to the engine's run: a new run reads it again.
    if (platform::engine::Engine::HasCurrent())
        platform::engine::Engine::Current().AtEnd(&HBAndroidImpl::ResetForTests);
    return INSTANCE.get();
}

void HBAndroidImpl::ResetForTests() { INSTANCE.reset(); }

HBAndroidImpl::HBAndroidImpl() {
    if (platform::engine::Engine::HasCurrent())
        activity_ = platform::device::AndroidBridge::Current().currentActivity();
}

AndroidActivity::Answer HBAndroidImpl::Call(const std::string& method, Arguments arguments) const {
    // Thrown rather than returned, so that Guarded turns it into a printed line while GetUserInfo
    // passes it on to its caller.
    if (!activity_) throw std::runtime_error("current activity is null");
    return activity_->Invoke(method, std::move(arguments));
}

// Catches what derives from std::exception, which includes the HBJsonError of an unreadable
// answer; anything else passes through. The callers in this class ignore the returned flag: they
// preset a local and assign it as the last step of the lambda, so a throw leaves the default in
// place.
bool HBAndroidImpl::Guarded(const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        return false;
    }
}

// An empty text still goes out as one argument, whereas CallWithoutArguments sends an empty list.
// Keep the two apart when changing an operation, since the number of arguments the activity
// receives differs.
void HBAndroidImpl::CallWithText(const std::string& method, std::string text) {
    Guarded([&] { Call(method, {Text(std::move(text))}); });
}

void HBAndroidImpl::CallWithoutArguments(const std::string& method) {
    Guarded([&] { Call(method, {}); });
}

// An answer of 1 gives SDK_TYPE_CHINA and 2 gives SDK_TYPE_OVERSEAS. Another number such as 3, an
// answer that is not an int (get_if then yields null) or a failed call leaves SDK_TYPE_UNKNOWN.
HBSDKType HBAndroidImpl::GetSDKType() {
    HBSDKType type = HBSDKType::SDK_TYPE_UNKNOWN;
    Guarded([&] {
        const auto answer = Call("getSDKType", {});
        const int* value = std::get_if<int>(&answer);
        if (value && *value == 1) type = HBSDKType::SDK_TYPE_CHINA;
        if (value && *value == 2) type = HBSDKType::SDK_TYPE_OVERSEAS;
    });
    return type;
}

// Hands over only the name of the listener's scene object; the listener itself is not kept here. A
// listener that is null, destroyed or without a scene object is refused before its name is read.
void HBAndroidImpl::SetListener(platform::engine::Ref<HBSDKListener> listener) {
    if (!listener || listener->IsDestroyed() || !listener->sceneObject()) {
        EngineLog::Error("set HBSDKListener error, listener is null");
        return;
    }
    const std::string name = listener->sceneObject()->name();
    EngineLog::Log("gameObject is " + name);
    // Tested ahead of Guarded so that a missing activity reaches the engine's error log; left to
    // Call, it would only be printed to the standard output.
    if (!activity_) {
        EngineLog::Error("setListener error, current activity is null");
        return;
    }
    // A failing platform side must not stop the caller's start-up: logged as every other call.
    Guarded([&] { Call("setGameObjectName", {Text(name)}); });
}

// A null info is not refused: the pointer overload of ToJson turns it into the text null, which is
// sent.
void HBAndroidImpl::Init(const HBInitInfo* info) { CallWithText("init", HBJson::ToJson(info)); }
void HBAndroidImpl::Login() { CallWithText("login", ""); }
void HBAndroidImpl::ChangeAccount() { CallWithText("changeAccount", ""); }
void HBAndroidImpl::Logout() { CallWithText("logout", ""); }

// The check must stay before the call, because the record is dereferenced to build the JSON. A
// null order is logged as an error and the activity is not called.
void HBAndroidImpl::Pay(const HBPayInfo* info) {
    if (Refused(info, "调用支付失败，订单信息为空")) return;
    Guarded([&] { Call("pay", {Text(HBJson::ToJson(*info))}); });
}

void HBAndroidImpl::Share(const HBShareInfo* info) {
    if (Refused(info, "调用分享失败，分享信息为空")) return;
    Guarded([&] { Call("share", {Text(HBJson::ToJson(*info))}); });
}

void HBAndroidImpl::CreateRole(const HBRoleInfo* info) {
    if (Refused(info, "调用创建角色失败，角色信息为空")) return;
    Guarded([&] { Call("createRole", {Text(HBJson::ToJson(*info))}); });
}

void HBAndroidImpl::UpgradeRole(const HBRoleInfo* info) {
    if (Refused(info, "调用升级角色失败，角色信息为空")) return;
    Guarded([&] { Call("upgradeRole", {Text(HBJson::ToJson(*info))}); });
}

// The platform side has no role selection.
void HBAndroidImpl::SelectRole(const HBRoleInfo*) {}

void HBAndroidImpl::SubmitRole(const HBRoleInfo* info) {
    if (Refused(info, "调用角色进服失败，角色信息为空")) return;
    Guarded([&] { Call("submitRole", {Text(HBJson::ToJson(*info))}); });
}

void HBAndroidImpl::OpenWebUrl(const HBWebUrlInfo* info) {
    // The order matters: info must exist before url is read, and url must be set before it is
    // tested for being empty.
    if (!info || !info->url || info->url->empty()) {
        EngineLog::Error("调用打开链接失败，链接为空");
        return;
    }
    Guarded([&] { Call("openWebUrl", {Text(HBJson::ToJson(*info))}); });
}

// Unlike Pay or Share, a null info is sent on, as the JSON text null.
void HBAndroidImpl::PerformFeature(const HBPerformFeatureInfo* info) {
    Guarded([&] { Call("performFeature", {Text(HBJson::ToJson(info))}); });
}

// Gives null for a failed call, an answer that is not a text, an empty text or the JSON null.
// Reading happens inside the guard too, so malformed JSON is printed and also gives null.
std::shared_ptr<HBAppConfigBean> HBAndroidImpl::GetAppConfig() {
    std::shared_ptr<HBAppConfigBean> config;
    Guarded([&] {
        const auto answer = Call("getAppConfig", {});
        const std::string* text = std::get_if<std::string>(&answer);
        if (!text) return;
        if (auto read = HBJson::FromJsonOrNone<HBAppConfigBean>(*text))
            config = std::make_shared<HBAppConfigBean>(*read);
    });
    return config;
}

// Returns the text the activity answers with. A failed call or an answer of another type gives an
// empty string, which cannot be told from an empty answer.
std::string HBAndroidImpl::WriteBytesToFile(const Text& fileName, const std::vector<uint8_t>& data) {
    std::string result;
    Guarded([&] {
        const auto answer = Call("writeBytesToFile", {fileName, data});
        if (const std::string* text = std::get_if<std::string>(&answer)) result = *text;
    });
    return result;
}

void HBAndroidImpl::ScreenshotNotify(const std::vector<uint8_t>& data) {
    Guarded([&] { Call("screenshotNotify", {data}); });
}

void HBAndroidImpl::ShowExitDialog() { CallWithText("showExitDialog", ""); }
void HBAndroidImpl::ShowUserAgreementDialog() { CallWithText("showUserAgreementDialog", ""); }
// Sent with no argument at all, unlike the dialog calls around it, which carry an empty text.
void HBAndroidImpl::GetAgeAppropriateIcon() { CallWithoutArguments("getAgeAppropriateIcon"); }
void HBAndroidImpl::ShowAgeAppropriateDialog() { CallWithText("showAgeAppropriateDialog", ""); }
void HBAndroidImpl::ShowAuthResultCheckDialog() { CallWithText("showAuthResultCheckDialog", ""); }
void HBAndroidImpl::PerformFeatureBBS() { CallWithText("performFeatureBBS", ""); }
void HBAndroidImpl::PerformFeatureVPlayer() { CallWithText("performFeatureVPlayer", ""); }
void HBAndroidImpl::ManageAccount() { CallWithText("manageAccount", ""); }
void HBAndroidImpl::OpenCustomerService() { CallWithText("openCustomerService", ""); }

// An unset map is sent as null and an empty one as {}; a pair whose value is unset stays in the
// object as a JSON null.
void HBAndroidImpl::ShowRewardedAd(const std::optional<TextMap>& keyValuePairs) {
    Guarded([&] { Call("showRewardedAd", {Text(HBJson::Dump(HBJson::ValueOf(keyValuePairs)))}); });
}

void HBAndroidImpl::ReportCustomEvent(const HBCustomEventInfo* info) {
    Guarded([&] { Call("reportCustomEvent", {Text(HBJson::ToJson(info))}); });
}

void HBAndroidImpl::ShowGameHallHome() { CallWithText("showGameHallHome", ""); }
void HBAndroidImpl::ShowGameHallBanner() { CallWithText("showGameHallBanner", ""); }

void HBAndroidImpl::ShowGameHallBoard(const HBGameHallBoardInfo* info) {
    Guarded([&] { Call("showGameHallBoard", {Text(HBJson::ToJson(info))}); });
}

// False means either that the activity answered false, that it answered with something other than
// a bool, or that the call failed.
bool HBAndroidImpl::SetSDKLanguage(const HBLocaleInfo* info) {
    bool accepted = false;
    Guarded([&] {
        const auto answer = Call("setSDKLanguage", {Text(HBJson::ToJson(info))});
        if (const bool* value = std::get_if<bool>(&answer)) accepted = *value;
    });
    return accepted;
}

void HBAndroidImpl::StartAppReview(const HBAppReviewInfo* info) {
    Guarded([&] { Call("startAppReview", {Text(HBJson::ToJson(info))}); });
}

void HBAndroidImpl::GameInitStart() { CallWithText("gameInitStart", ""); }
void HBAndroidImpl::GameInitSuccess() { CallWithText("gameInitSuccess", ""); }
void HBAndroidImpl::GameSplashScreenStart() { CallWithText("gameSplashScreenStart", ""); }
void HBAndroidImpl::GameSplashScreenSuccess() { CallWithText("gameSplashScreenSuccess", ""); }
void HBAndroidImpl::GameHotfixStart() { CallWithText("gameHotfixStart", ""); }
void HBAndroidImpl::GameHotfixSuccess() { CallWithText("gameHotfixSuccess", ""); }
void HBAndroidImpl::GameServerPageSuccess() { CallWithText("gameServerPageSuccess", ""); }
void HBAndroidImpl::GameRolePageSuccess() { CallWithText("gameRolePageSuccess", ""); }

void HBAndroidImpl::RoleLogout(const HBRoleInfo* info) {
    Guarded([&] { Call("roleLogout", {Text(HBJson::ToJson(info))}); });
}

void HBAndroidImpl::CompleteTutorial(const HBRoleInfo* info) {
    Guarded([&] { Call("completeTutorial", {Text(HBJson::ToJson(info))}); });
}

// Unguarded: a failure of the call or of the reading goes to the caller.
std::shared_ptr<HBUserInfo> HBAndroidImpl::GetUserInfo() {
    const auto answer = Call("getUserInfo", {});
    const std::string* text = std::get_if<std::string>(&answer);
    // An answer of another type gives null, as do an empty text and the JSON null below; malformed
    // JSON throws instead.
    if (!text) return nullptr;
    auto read = HBJson::FromJsonOrNone<HBUserInfo>(*text);
    return read ? std::make_shared<HBUserInfo>(std::move(*read)) : nullptr;
}

// An unset list is sent as null and an empty one as [], so the activity can tell the two apart.
void HBAndroidImpl::QueryProductDetails(const std::optional<std::vector<std::string>>& productIds) {
    Guarded([&] { Call("queryProductDetails", {Text(HBJson::Dump(HBJson::ValueOf(productIds)))}); });
}

void HBAndroidImpl::OpenVideoLive() { CallWithText("openVideoLive", ""); }
void HBAndroidImpl::CloseVideoLive() { CallWithText("closeVideoLive", ""); }
void HBAndroidImpl::OpenRadioLive() { CallWithText("openRadioLive", ""); }
void HBAndroidImpl::CloseRadioLive() { CallWithText("closeRadioLive", ""); }

}  // namespace hbsdk
