/*
 * Sets the contract between the game and the publisher SDK as pure virtual calls, so a caller
 * depends on no particular platform side. Requests such as Login or Pay return nothing; their
 * outcome reaches the listener given to SetListener. Queries such as GetAppConfig hand their
 * result straight back. Input records travel as raw const pointers, which give the callee no
 * ownership.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/sdk/HBAppConfigBean.h"
#include "net/sdk/HBAppReviewInfo.h"
#include "net/sdk/HBCustomEventInfo.h"
#include "net/sdk/HBGameHallBoardInfo.h"
#include "net/sdk/HBInitInfo.h"
#include "net/sdk/HBJson.h"
#include "net/sdk/HBLocaleInfo.h"
#include "net/sdk/HBPayInfo.h"
#include "net/sdk/HBPerformFeatureInfo.h"
#include "net/sdk/HBRoleInfo.h"
#include "net/sdk/HBSDKType.h"
#include "net/sdk/HBShareInfo.h"
#include "net/sdk/HBUserInfo.h"
#include "net/sdk/HBWebUrlInfo.h"
#include "platform/engine/scene/Ref.h"

namespace hbsdk {

// A forward declaration is enough because the listener is only named inside a Ref parameter here.
// Code that calls the listener needs its full header.
class HBSDKListener;

// The publisher SDK's operations, in slot order. A missing record is a null pointer.
class HBSDKInterface {
public:
    virtual ~HBSDKInterface() = default;

    virtual HBSDKType GetSDKType() = 0;
    // Held weakly: a listener destroyed meanwhile reads as none.
    virtual void SetListener(platform::engine::Ref<HBSDKListener> listener) = 0;
    virtual void Init(const HBInitInfo* info) = 0;
    // The void return says nothing about success. The listener has three separate answers for it:
    // success, failure and cancel.
    virtual void Login() = 0;
    virtual void ChangeAccount() = 0;
    virtual void Logout() = 0;
    virtual void Pay(const HBPayInfo* info) = 0;
    virtual void Share(const HBShareInfo* info) = 0;
    virtual void CreateRole(const HBRoleInfo* info) = 0;
    virtual void UpgradeRole(const HBRoleInfo* info) = 0;
    virtual void SelectRole(const HBRoleInfo* info) = 0;
    virtual void SubmitRole(const HBRoleInfo* info) = 0;
    virtual void OpenWebUrl(const HBWebUrlInfo* info) = 0;
    virtual void PerformFeature(const HBPerformFeatureInfo* info) = 0;
    // The shared pointer keeps the record alive for as long as the caller holds it.
    virtual std::shared_ptr<HBAppConfigBean> GetAppConfig() = 0;
    virtual std::string WriteBytesToFile(const Text& fileName, const std::vector<uint8_t>& data) = 0;
    // HBSDKListener::CallScreenshot ends here, with the bytes of a finished PNG and not raw
    // pixels.
    virtual void ScreenshotNotify(const std::vector<uint8_t>& data) = 0;
    virtual void ShowExitDialog() = 0;
    virtual void ShowUserAgreementDialog() = 0;
    virtual void GetAgeAppropriateIcon() = 0;
    virtual void ShowAgeAppropriateDialog() = 0;
    virtual void ShowAuthResultCheckDialog() = 0;
    virtual void PerformFeatureBBS() = 0;
    virtual void PerformFeatureVPlayer() = 0;
    virtual void ManageAccount() = 0;
    virtual void OpenCustomerService() = 0;
    // The optional keeps "no pairs given" apart from an empty map, so an implementation has both
    // cases to handle.
    virtual void ShowRewardedAd(const std::optional<TextMap>& keyValuePairs) = 0;
    virtual void ReportCustomEvent(const HBCustomEventInfo* info) = 0;
    virtual void ShowGameHallHome() = 0;
    virtual void ShowGameHallBanner() = 0;
    virtual void ShowGameHallBoard(const HBGameHallBoardInfo* info) = 0;
    virtual bool SetSDKLanguage(const HBLocaleInfo* info) = 0;
    virtual void StartAppReview(const HBAppReviewInfo* info) = 0;
    virtual void GameInitStart() = 0;
    virtual void GameInitSuccess() = 0;
    virtual void GameSplashScreenStart() = 0;
    virtual void GameSplashScreenSuccess() = 0;
    virtual void GameHotfixStart() = 0;
    virtual void GameHotfixSuccess() = 0;
    virtual void GameServerPageSuccess() = 0;
    virtual void GameRolePageSuccess() = 0;
    virtual void RoleLogout(const HBRoleInfo* info) = 0;
    virtual void CompleteTutorial(const HBRoleInfo* info) = 0;
    virtual std::shared_ptr<HBUserInfo> GetUserInfo() = 0;
    // As with the ad pairs, no list and an empty list are different inputs.
    virtual void QueryProductDetails(const std::optional<std::vector<std::string>>& productIds) = 0;
    virtual void OpenVideoLive() = 0;
    virtual void CloseVideoLive() = 0;
    virtual void OpenRadioLive() = 0;
    virtual void CloseRadioLive() = 0;
};

}  // namespace hbsdk
