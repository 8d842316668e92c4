/*
 * Splits the receiving side of the SDK into two layers. The On methods are virtual handlers for
 * the game to override; the Call methods are fixed entry points that decode a message and then
 * invoke one of them. Messages come in by name through ReceiveMessage, which picks the entry
 * point. Record pointers given to handlers may be null and are valid only during the call.
 */
#pragma once
#include <optional>
#include <string>

#include "net/sdk/HBAgeAppropriateIconBean.h"
#include "net/sdk/HBFailBean.h"
#include "net/sdk/HBJson.h"
#include "net/sdk/HBLiveRadioBean.h"
#include "net/sdk/HBLiveVideoBean.h"
#include "net/sdk/HBLoginBean.h"
#include "net/sdk/HBPayBean.h"
#include "net/sdk/HBPerformFeatureFailBean.h"
#include "net/sdk/HBPerformFeatureSuccessBean.h"
#include "net/sdk/HBProductDetailMapJson.h"
#include "platform/device/MessageReceiver.h"
#include "platform/engine/scene/Component.h"

namespace hbsdk {

// The scene component that the SDK answers: one entry point per answer, named as the platform
// side calls it, which reads the answer's JSON text into its record and calls the handler. A
// null or empty text gives no record (a null pointer). Text that is no such JSON fails the
// entry point before the handler runs.
class HBSDKListener : public platform::engine::Component, public platform::device::MessageReceiver {
public:
    // The handlers from here to OnPerformFeatureFail are pure, so a subclass must define each of
    // them before it can be created.
    virtual void OnInitSuccess() = 0;
    virtual void OnInitFail(const HBFailBean* info) = 0;
    // A null pointer here still means a successful login, just one that came without a record.
    virtual void OnLoginSuccess(const HBLoginBean* info) = 0;
    // Exactly one of the three login handlers runs per message, so code that waits for a login has
    // to end its wait in this one too.
    virtual void OnLoginCancel() = 0;
    virtual void OnLoginFail(const HBFailBean* info) = 0;
    virtual void OnLogoutSuccess() = 0;
    virtual void OnLogoutFail(const HBFailBean* info) = 0;
    virtual void OnChangeAccountSuccess(const HBLoginBean* info) = 0;
    virtual void OnChangeAccountFail(const HBFailBean* info) = 0;
    virtual void OnPaySuccess(const HBPayBean* info) = 0;
    virtual void OnPayFail(const HBFailBean* info) = 0;
    virtual void OnShareSuccess() = 0;
    virtual void OnShareFail(const HBFailBean* info) = 0;
    virtual void OnShareCancel() = 0;
    virtual void OnPerformFeatureSuccess(const HBPerformFeatureSuccessBean* info) = 0;
    virtual void OnPerformFeatureFail(const HBPerformFeatureFailBean* info) = 0;
    // From here on the handlers have empty bodies, and a subclass overrides just those it cares
    // about. Mark such an override with the override keyword: with a different signature it would
    // otherwise compile as a new method and never be called. The text is decoded even when the
    // empty body is used, so bad JSON still fails the entry point.
    virtual void OnExitConfirm() {}
    virtual void OnExitCancel(const HBFailBean*) {}
    virtual void OnAuthResultCheckSuccess() {}
    virtual void OnAuthResultCheckFail(const HBFailBean*) {}
    virtual void OnAgeAppropriateIconSuccess(const HBAgeAppropriateIconBean*) {}
    virtual void OnAgeAppropriateIconFail(const HBFailBean*) {}
    virtual void OnRewardedAdSuccess() {}
    virtual void OnRewardedAdFail(const HBFailBean*) {}
    virtual void OnRewardedAdCancel() {}
    virtual void OnAppReviewSuccess() {}
    virtual void OnAppReviewFail(const HBFailBean*) {}
    // Null stands for an answer without details, so test the pointer before looking into the map.
    virtual void OnQueryProductDetailsSuccess(const HBProductDetailMap*) {}
    virtual void OnQueryProductDetailsFail(const HBFailBean*) {}
    virtual void OnLiveVideoOpenSuccess() {}
    virtual void OnLiveVideoOpenFail(const HBFailBean*) {}
    virtual void OnLiveVideoCloseSuccess() {}
    virtual void OnLiveVideoCloseFail(const HBFailBean*) {}
    virtual void OnLiveRadioOpenSuccess() {}
    virtual void OnLiveRadioOpenFail(const HBFailBean*) {}
    virtual void OnLiveRadioCloseSuccess() {}
    virtual void OnLiveRadioCloseFail(const HBFailBean*) {}
    virtual void OnLiveRadioVoiceChange(const HBLiveRadioBean*) {}
    virtual void OnLiveVideoVoiceChange(const HBLiveVideoBean*) {}

    // The entry points are not virtual: behaviour is changed in the handlers, while decoding stays
    // the same for all subclasses. They are public because the dispatch table in the source file
    // calls them from outside the class. Those that need no data still accept the text, to fit the
    // common call form.
    void CallInitSuccess(const Text& json);
    void CallInitFail(const Text& json);
    void CallLoginSuccess(const Text& json);
    void CallLoginFail(const Text& json);
    // The one entry point without a text parameter.
    void CallLoginCancel();
    void CallChangeAccountSuccess(const Text& json);
    void CallChangeAccountFail(const Text& json);
    void CallPaySuccess(const Text& json);
    void CallPayFail(const Text& json);
    void CallShareSuccess(const Text& json);
    void CallShareFail(const Text& json);
    void CallShareCancel(const Text& json);
    void CallPerformFeatureSuccess(const Text& json);
    void CallPerformFeatureFail(const Text& json);
    // Has no On counterpart, so a subclass cannot observe or replace the capture.
    void CallScreenshot(const Text& json);
    void CallLogoutSuccess(const Text& json);
    void CallLogoutFail(const Text& json);
    void CallExitConfirm(const Text& json);
    void CallExitCancel(const Text& json);
    void CallAuthResultCheckSuccess(const Text& json);
    void CallAuthResultCheckFail(const Text& json);
    void CallAgeAppropriateIconSuccess(const Text& json);
    void CallAgeAppropriateIconFail(const Text& json);
    void CallRewardedAdSuccess(const Text& json);
    void CallRewardedAdFail(const Text& json);
    void CallRewardedAdCancel(const Text& json);
    void CallAppReviewSuccess(const Text& json);
    void CallAppReviewFail(const Text& json);
    // Decodes a map of products and not a single record, and therefore does not share the reading
    // path of its neighbours.
    void CallQueryProductDetailsSuccess(const Text& json);
    void CallQueryProductDetailsFail(const Text& json);
    void CallLiveVideoOpenSuccess(const Text& json);
    void CallLiveVideoOpenFail(const Text& json);
    void CallLiveVideoCloseSuccess(const Text& json);
    void CallLiveVideoCloseFail(const Text& json);
    void CallLiveVideoVoiceChange(const Text& json);
    void CallLiveRadioOpenSuccess(const Text& json);
    void CallLiveRadioOpenFail(const Text& json);
    void CallLiveRadioCloseSuccess(const Text& json);
    void CallLiveRadioCloseFail(const Text& json);
    void CallLiveRadioVoiceChange(const Text& json);

    // Reads a failure answer.
    static std::optional<HBFailBean> JsonToErrorInfo(const Text& json);
    // Engine messages: the entry point of that name with the message's text.
    bool ReceiveMessage(const std::string& method, const std::optional<std::string>& text) override;
};

}  // namespace hbsdk
