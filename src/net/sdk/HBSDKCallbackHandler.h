#pragma once
#include <string>
#include <vector>

#include "core/events/EventArg.h"
#include "core/timers/TimerCallBack.h"
#include "net/sdk/HBSDKListener.h"

// What the SDK's answers do in the host: each is logged, writes the login state and token of
// the platform manager, raises the host events, passes the scripts' events on and sends the
// SDK log points. A failed initialisation, a logout and a failed age-rating icon request each
// ask again 0.2 s later.
class HBSDKCallbackHandler : public hbsdk::HBSDKListener {
public:
    static constexpr const char* kLogHead = "Engine";
    static constexpr float kRetryDelaySeconds = 0.2f;

    void OnInitSuccess() override;
    void OnInitFail(const hbsdk::HBFailBean* info) override;
    void OnLoginSuccess(const hbsdk::HBLoginBean* info) override;
    void OnLoginCancel() override;
    void OnLoginFail(const hbsdk::HBFailBean* info) override;
    void OnLogoutSuccess() override;
    void OnLogoutFail(const hbsdk::HBFailBean* info) override;
    void OnChangeAccountSuccess(const hbsdk::HBLoginBean* info) override;
    void OnChangeAccountFail(const hbsdk::HBFailBean* info) override;
    void OnPaySuccess(const hbsdk::HBPayBean* info) override;
    void OnPayFail(const hbsdk::HBFailBean* info) override;
    void OnShareSuccess() override;
    void OnShareFail(const hbsdk::HBFailBean* info) override;
    void OnShareCancel() override;
    void OnPerformFeatureSuccess(const hbsdk::HBPerformFeatureSuccessBean* info) override;
    void OnPerformFeatureFail(const hbsdk::HBPerformFeatureFailBean* info) override;
    void OnExitConfirm() override;
    void OnExitCancel(const hbsdk::HBFailBean* info) override;
    void OnAuthResultCheckSuccess() override;
    void OnAuthResultCheckFail(const hbsdk::HBFailBean* info) override;
    void OnAgeAppropriateIconSuccess(const hbsdk::HBAgeAppropriateIconBean* info) override;
    void OnAgeAppropriateIconFail(const hbsdk::HBFailBean* info) override;
    void OnRewardedAdSuccess() override;
    void OnRewardedAdFail(const hbsdk::HBFailBean* info) override;
    void OnRewardedAdCancel() override;
    void OnAppReviewSuccess() override;
    void OnAppReviewFail(const hbsdk::HBFailBean* info) override;
    void OnQueryProductDetailsSuccess(const hbsdk::HBProductDetailMap* details) override;
    void OnQueryProductDetailsFail(const hbsdk::HBFailBean* info) override;
    void OnLiveVideoOpenSuccess() override;
    void OnLiveVideoOpenFail(const hbsdk::HBFailBean* info) override;
    void OnLiveVideoCloseSuccess() override;
    void OnLiveVideoCloseFail(const hbsdk::HBFailBean* info) override;
    void OnLiveRadioOpenSuccess() override;
    void OnLiveRadioOpenFail(const hbsdk::HBFailBean* info) override;
    void OnLiveRadioCloseSuccess() override;
    void OnLiveRadioCloseFail(const hbsdk::HBFailBean* info) override;
    void OnLiveRadioVoiceChange(const hbsdk::HBLiveRadioBean* info) override;
    void OnLiveVideoVoiceChange(const hbsdk::HBLiveVideoBean* info) override;

private:
    static void Log(const std::string& text);
    // The login answer for the log: its token is a secret and is masked there.
    static std::string LoggableJson(const hbsdk::HBLoginBean* info);
    static void SendLoginEnd(bool success, const hbsdk::HBFailBean* failure);
    static void SendScriptEvent(const std::string& name, const hbsdk::Text& data);
    static bool IsGameStarted();
    void ScheduleRetry(TimerCallBack& callback, void (HBSDKCallbackHandler::*retry)(const std::vector<EventArg>&));
    void RetryInit(const std::vector<EventArg>&);
    void RetryAfterLogout(const std::vector<EventArg>&);
    void RetryAgeAppropriateIcon(const std::vector<EventArg>&);

    TimerCallBack initRetry_;
    TimerCallBack logoutRetry_;
    TimerCallBack iconRetry_;
};
