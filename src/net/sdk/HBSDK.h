/*
 * Offers the SDK's operations as static functions, so callers need no object of their own. Only
 * the interface header is included here, which keeps the concrete implementation out of every file
 * that uses the facade. A new operation needs a declaration here and a forwarding body in the
 * source file.
 */
#pragma once
#include "net/sdk/HBSDKInterface.h"

namespace hbsdk {

// The static facade of the SDK: every operation but Logout, passed to the one implementation.
class HBSDK {
public:
    // The returned pointer is not for the caller to delete; it refers to the shared
    // implementation. Use it for Logout.
    static HBSDKInterface* GetInstance();

    static HBSDKType GetSDKType();
    // Takes a counted handle instead of a raw pointer like the info arguments.
    static void SetListener(platform::engine::Ref<HBSDKListener> listener);
    static void Init(const HBInitInfo* info);
    static void Login();
    static void ChangeAccount();
    static void Pay(const HBPayInfo* info);
    static void Share(const HBShareInfo* info);
    static void CreateRole(const HBRoleInfo* info);
    static void UpgradeRole(const HBRoleInfo* info);
    static void SelectRole(const HBRoleInfo* info);
    static void SubmitRole(const HBRoleInfo* info);
    static void OpenWebUrl(const HBWebUrlInfo* info);
    static void PerformFeature(const HBPerformFeatureInfo* info);
    // Shared ownership, unlike the raw pointer from GetInstance.
    static std::shared_ptr<HBAppConfigBean> GetAppConfig();
    // The data is taken by reference and not copied by this facade, so a large buffer costs
    // nothing extra here.
    static std::string WriteBytesToFile(const Text& fileName, const std::vector<uint8_t>& data);
    static void ScreenshotNotify(const std::vector<uint8_t>& data);
    static void ShowExitDialog();
    static void ShowUserAgreementDialog();
    static void GetAgeAppropriateIcon();
    static void ShowAgeAppropriateDialog();
    static void ShowAuthResultCheckDialog();
    static void PerformFeatureBBS();
    static void PerformFeatureVPlayer();
    static void ManageAccount();
    static void OpenCustomerService();
    // The optional lets a caller say that there are no pairs at all, as distinct from an empty
    // map.
    static void ShowRewardedAd(const std::optional<TextMap>& keyValuePairs);
    static void ReportCustomEvent(const HBCustomEventInfo* info);
    static void ShowGameHallHome();
    static void ShowGameHallBanner();
    static void ShowGameHallBoard(const HBGameHallBoardInfo* info);
    // The only operation here that answers with a bool.
    static bool SetSDKLanguage(const HBLocaleInfo* info);
    static void StartAppReview(const HBAppReviewInfo* info);
    static void GameInitStart();
    static void GameInitSuccess();
    static void GameSplashScreenStart();
    static void GameSplashScreenSuccess();
    static void GameHotfixStart();
    static void GameHotfixSuccess();
    static void GameServerPageSuccess();
    static void GameRolePageSuccess();
    static void RoleLogout(const HBRoleInfo* info);
    static void CompleteTutorial(const HBRoleInfo* info);
    static std::shared_ptr<HBUserInfo> GetUserInfo();
    // The details do not come back from this call; they reach the listener as a product map.
    static void QueryProductDetails(const std::optional<std::vector<std::string>>& productIds);
    static void OpenVideoLive();
    static void CloseVideoLive();
    static void OpenRadioLive();
    static void CloseRadioLive();
};

}  // namespace hbsdk
