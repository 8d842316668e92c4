/*
 * Turns a named text message into a typed handler call. ReceiveMessage looks the name up in a
 * fixed table, the table's lambda calls the matching Call method, and that method reads the JSON
 * into a local record and passes its address to the On handler. The record lives only until the
 * handler returns, so a handler that needs it later must copy it. CallScreenshot is the exception:
 * it calls no handler and sends a picture back to the SDK instead.
 */
#include "net/sdk/HBSDKListener.h"

#include <functional>
#include <unordered_map>

#include "net/sdk/HBAndroidImpl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/io/PngEncoder.h"

namespace hbsdk {
namespace {

// Gives the record by value inside an optional, so the calling entry point owns it on its own
// stack. R picks the record type; none means that there was nothing to read.
template <class R>
std::optional<R> Read(const Text& json) {
    return HBJson::FromJsonOrNone<R>(json);
}

// The screen as the SDK wants it: width x height, 24-bit RGB, as PNG. The headless screen
// holds no picture, so its pixels read black.
void CaptureScreenForSDK() {
    const auto& screen = platform::engine::Engine::Current().screen();
    const int width = screen.width;
    const int height = screen.height;
    // A negative side counts as 0, because casting it to size_t would give a huge number. Casting
    // each side before multiplying keeps the product out of int arithmetic. A 1920 x 1080 screen
    // needs 1920 * 1080 * 3 = 6,220,800 bytes, and a width of -1 needs none. The vector sets each
    // byte to 0.
    std::vector<uint8_t> pixels(static_cast<size_t>(width > 0 ? width : 0) *
                                static_cast<size_t>(height > 0 ? height : 0) * 3);
    // The encoder returns the complete PNG before the SDK is told, so the notification carries the
    // whole picture and nothing has to be kept for it afterwards.
    HBAndroidImpl::GetInstance()->ScreenshotNotify(platform::engine::PngEncoder::EncodeRgb24(width, height, pixels));
}

using EntryPoint = std::function<void(HBSDKListener&, const Text&)>;

// The table is built on the first call and shared by later ones, so the lambdas take the listener
// as an argument and capture none. Returning a reference avoids copying the map for each message.
const std::unordered_map<std::string, EntryPoint>& EntryPoints() {
    // Keys are matched exactly, including case. A new entry point needs a row here as well as its
    // declaration and body, or its messages are turned down as unknown. The lambdas give all entry
    // points one signature; the row for CallLoginCancel drops the text, since that method takes
    // none.
    static const std::unordered_map<std::string, EntryPoint> table{
        {"CallInitSuccess", [](HBSDKListener& l, const Text& json) { l.CallInitSuccess(json); }},
        {"CallInitFail", [](HBSDKListener& l, const Text& json) { l.CallInitFail(json); }},
        {"CallLoginSuccess", [](HBSDKListener& l, const Text& json) { l.CallLoginSuccess(json); }},
        {"CallLoginFail", [](HBSDKListener& l, const Text& json) { l.CallLoginFail(json); }},
        {"CallLoginCancel", [](HBSDKListener& l, const Text&) { l.CallLoginCancel(); }},
        {"CallChangeAccountSuccess", [](HBSDKListener& l, const Text& json) { l.CallChangeAccountSuccess(json); }},
        {"CallChangeAccountFail", [](HBSDKListener& l, const Text& json) { l.CallChangeAccountFail(json); }},
        {"CallPaySuccess", [](HBSDKListener& l, const Text& json) { l.CallPaySuccess(json); }},
        {"CallPayFail", [](HBSDKListener& l, const Text& json) { l.CallPayFail(json); }},
        {"CallShareSuccess", [](HBSDKListener& l, const Text& json) { l.CallShareSuccess(json); }},
        {"CallShareFail", [](HBSDKListener& l, const Text& json) { l.CallShareFail(json); }},
        {"CallShareCancel", [](HBSDKListener& l, const Text& json) { l.CallShareCancel(json); }},
        {"CallPerformFeatureSuccess", [](HBSDKListener& l, const Text& json) { l.CallPerformFeatureSuccess(json); }},
        {"CallPerformFeatureFail", [](HBSDKListener& l, const Text& json) { l.CallPerformFeatureFail(json); }},
        {"CallScreenshot", [](HBSDKListener& l, const Text& json) { l.CallScreenshot(json); }},
        {"CallLogoutSuccess", [](HBSDKListener& l, const Text& json) { l.CallLogoutSuccess(json); }},
        {"CallLogoutFail", [](HBSDKListener& l, const Text& json) { l.CallLogoutFail(json); }},
        {"CallExitConfirm", [](HBSDKListener& l, const Text& json) { l.CallExitConfirm(json); }},
        {"CallExitCancel", [](HBSDKListener& l, const Text& json) { l.CallExitCancel(json); }},
        {"CallAuthResultCheckSuccess", [](HBSDKListener& l, const Text& json) { l.CallAuthResultCheckSuccess(json); }},
        {"CallAuthResultCheckFail", [](HBSDKListener& l, const Text& json) { l.CallAuthResultCheckFail(json); }},
        {"CallAgeAppropriateIconSuccess",
         [](HBSDKListener& l, const Text& json) { l.CallAgeAppropriateIconSuccess(json); }},
        {"CallAgeAppropriateIconFail", [](HBSDKListener& l, const Text& json) { l.CallAgeAppropriateIconFail(json); }},
        {"CallRewardedAdSuccess", [](HBSDKListener& l, const Text& json) { l.CallRewardedAdSuccess(json); }},
        {"CallRewardedAdFail", [](HBSDKListener& l, const Text& json) { l.CallRewardedAdFail(json); }},
        {"CallRewardedAdCancel", [](HBSDKListener& l, const Text& json) { l.CallRewardedAdCancel(json); }},
        {"CallAppReviewSuccess", [](HBSDKListener& l, const Text& json) { l.CallAppReviewSuccess(json); }},
        {"CallAppReviewFail", [](HBSDKListener& l, const Text& json) { l.CallAppReviewFail(json); }},
        {"CallQueryProductDetailsSuccess",
         [](HBSDKListener& l, const Text& json) { l.CallQueryProductDetailsSuccess(json); }},
        {"CallQueryProductDetailsFail",
         [](HBSDKListener& l, const Text& json) { l.CallQueryProductDetailsFail(json); }},
        {"CallLiveVideoOpenSuccess", [](HBSDKListener& l, const Text& json) { l.CallLiveVideoOpenSuccess(json); }},
        {"CallLiveVideoOpenFail", [](HBSDKListener& l, const Text& json) { l.CallLiveVideoOpenFail(json); }},
        {"CallLiveVideoCloseSuccess", [](HBSDKListener& l, const Text& json) { l.CallLiveVideoCloseSuccess(json); }},
        {"CallLiveVideoCloseFail", [](HBSDKListener& l, const Text& json) { l.CallLiveVideoCloseFail(json); }},
        {"CallLiveVideoVoiceChange", [](HBSDKListener& l, const Text& json) { l.CallLiveVideoVoiceChange(json); }},
        {"CallLiveRadioOpenSuccess", [](HBSDKListener& l, const Text& json) { l.CallLiveRadioOpenSuccess(json); }},
        {"CallLiveRadioOpenFail", [](HBSDKListener& l, const Text& json) { l.CallLiveRadioOpenFail(json); }},
        {"CallLiveRadioCloseSuccess", [](HBSDKListener& l, const Text& json) { l.CallLiveRadioCloseSuccess(json); }},
        {"CallLiveRadioCloseFail", [](HBSDKListener& l, const Text& json) { l.CallLiveRadioCloseFail(json); }},
        {"CallLiveRadioVoiceChange", [](HBSDKListener& l, const Text& json) { l.CallLiveRadioVoiceChange(json); }},
    };
    return table;
}

}  // namespace

// Shared by the failure answers and by CallExitCancel. CallPerformFeatureFail does not use it,
// because its record has a type of its own.
std::optional<HBFailBean> HBSDKListener::JsonToErrorInfo(const Text& json) { return Read<HBFailBean>(json); }

// False means that the name is unknown and nothing was called. True means that the entry point ran
// to its end, even if the handler got a null record. For example, "CallPayFail" without text calls
// OnPayFail(nullptr) and returns true, while "callPayFail" returns false. An exception from
// reading the text is not caught here and goes on to the sender.
bool HBSDKListener::ReceiveMessage(const std::string& method, const std::optional<std::string>& text) {
    const auto& table = EntryPoints();
    auto entry = table.find(method);
    if (entry == table.end()) return false;
    // The text is passed on unchecked, because a missing text is valid input for the entry points.
    entry->second(*this, text);
    return true;
}

// The text is ignored, so even malformed JSON cannot stop this answer from reaching its handler.
// The other entry points with an unnamed parameter work the same way.
void HBSDKListener::CallInitSuccess(const Text&) { OnInitSuccess(); }
void HBSDKListener::CallInitFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    // The address is taken inside the optional, so it points into this stack frame. Testing the
    // optional first matters, as dereferencing an empty one is undefined. The entry points below
    // that pass a record repeat this pattern.
    OnInitFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLoginSuccess(const Text& json) {
    // A success answer can also come without text, so the handler may get a null login record and
    // has to check for it.
    const auto info = Read<HBLoginBean>(json);
    OnLoginSuccess(info ? &*info : nullptr);
}
void HBSDKListener::CallLoginFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnLoginFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLoginCancel() { OnLoginCancel(); }
void HBSDKListener::CallChangeAccountSuccess(const Text& json) {
    // Changing the account yields the same record type as a login, but goes to its own handler, so
    // the two can be told apart.
    const auto info = Read<HBLoginBean>(json);
    OnChangeAccountSuccess(info ? &*info : nullptr);
}
void HBSDKListener::CallChangeAccountFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnChangeAccountFail(info ? &*info : nullptr);
}
void HBSDKListener::CallPaySuccess(const Text& json) {
    // Without a text the handler still learns of the payment, but gets no details of it.
    const auto info = Read<HBPayBean>(json);
    OnPaySuccess(info ? &*info : nullptr);
}
void HBSDKListener::CallPayFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnPayFail(info ? &*info : nullptr);
}
void HBSDKListener::CallShareSuccess(const Text&) { OnShareSuccess(); }
void HBSDKListener::CallShareFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnShareFail(info ? &*info : nullptr);
}
// A cancel is reported apart from a failure and carries no record, even if the sender supplied a
// text.
void HBSDKListener::CallShareCancel(const Text&) { OnShareCancel(); }
void HBSDKListener::CallPerformFeatureSuccess(const Text& json) {
    // Success and failure of a feature call each have their own record type, so neither goes
    // through JsonToErrorInfo.
    const auto info = Read<HBPerformFeatureSuccessBean>(json);
    OnPerformFeatureSuccess(info ? &*info : nullptr);
}
void HBSDKListener::CallPerformFeatureFail(const Text& json) {
    const auto info = Read<HBPerformFeatureFailBean>(json);
    OnPerformFeatureFail(info ? &*info : nullptr);
}
// This message is a request and not an answer: the picture is made and delivered before the call
// returns, and the listener's subclass is not told.
void HBSDKListener::CallScreenshot(const Text&) { CaptureScreenForSDK(); }
void HBSDKListener::CallLogoutSuccess(const Text&) { OnLogoutSuccess(); }
void HBSDKListener::CallLogoutFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnLogoutFail(info ? &*info : nullptr);
}
void HBSDKListener::CallExitConfirm(const Text&) { OnExitConfirm(); }
void HBSDKListener::CallExitCancel(const Text& json) {
    // This cancel does read a failure record, unlike the cancels of login, share and rewarded ad.
    const auto info = JsonToErrorInfo(json);
    OnExitCancel(info ? &*info : nullptr);
}
void HBSDKListener::CallAuthResultCheckSuccess(const Text&) { OnAuthResultCheckSuccess(); }
void HBSDKListener::CallAuthResultCheckFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnAuthResultCheckFail(info ? &*info : nullptr);
}
void HBSDKListener::CallAgeAppropriateIconSuccess(const Text& json) {
    const auto info = Read<HBAgeAppropriateIconBean>(json);
    OnAgeAppropriateIconSuccess(info ? &*info : nullptr);
}
void HBSDKListener::CallAgeAppropriateIconFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnAgeAppropriateIconFail(info ? &*info : nullptr);
}
void HBSDKListener::CallRewardedAdSuccess(const Text&) { OnRewardedAdSuccess(); }
void HBSDKListener::CallRewardedAdFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnRewardedAdFail(info ? &*info : nullptr);
}
void HBSDKListener::CallRewardedAdCancel(const Text&) { OnRewardedAdCancel(); }
void HBSDKListener::CallAppReviewSuccess(const Text&) { OnAppReviewSuccess(); }
void HBSDKListener::CallAppReviewFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnAppReviewFail(info ? &*info : nullptr);
}
void HBSDKListener::CallQueryProductDetailsSuccess(const Text& json) {
    // Product details are read by hand because a separate converter builds the map from a parsed
    // JSON value. No text, an empty text and the JSON text null all leave this empty and give the
    // handler a null pointer. A text such as {} goes on to the converter.
    std::optional<HBProductDetailMap> details;
    // Empty text has to be sorted out before parsing, since it is not valid JSON.
    if (json && !json->empty()) {
        const auto parsed = HBJson::Parse(*json);
        // A JSON null parses without error, so it needs its own test to count as no record.
        if (!parsed.is_null()) details = HBProductDetailMapJson::FromValue(parsed);
    }
    OnQueryProductDetailsSuccess(details ? &*details : nullptr);
}
void HBSDKListener::CallQueryProductDetailsFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnQueryProductDetailsFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLiveVideoOpenSuccess(const Text&) { OnLiveVideoOpenSuccess(); }
void HBSDKListener::CallLiveVideoOpenFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnLiveVideoOpenFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLiveVideoCloseSuccess(const Text&) { OnLiveVideoCloseSuccess(); }
void HBSDKListener::CallLiveVideoCloseFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnLiveVideoCloseFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLiveVideoVoiceChange(const Text& json) {
    // A voice change has a single answer with no failure form. Its record type differs from the
    // radio one, so the two entry points cannot share a reader.
    const auto info = Read<HBLiveVideoBean>(json);
    OnLiveVideoVoiceChange(info ? &*info : nullptr);
}
void HBSDKListener::CallLiveRadioOpenSuccess(const Text&) { OnLiveRadioOpenSuccess(); }
void HBSDKListener::CallLiveRadioOpenFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnLiveRadioOpenFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLiveRadioCloseSuccess(const Text&) { OnLiveRadioCloseSuccess(); }
void HBSDKListener::CallLiveRadioCloseFail(const Text& json) {
    const auto info = JsonToErrorInfo(json);
    OnLiveRadioCloseFail(info ? &*info : nullptr);
}
void HBSDKListener::CallLiveRadioVoiceChange(const Text& json) {
    const auto info = Read<HBLiveRadioBean>(json);
    OnLiveRadioVoiceChange(info ? &*info : nullptr);
}

}  // namespace hbsdk
