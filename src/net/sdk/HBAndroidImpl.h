/*
 * Declares the Android implementation of HBSDKInterface as one lazily made object whose operations
 * meet in Call, the single way into the host activity. The instance and its activity share a
 * lifetime: the activity is fetched at construction and replaced only by dropping the instance.
 * Records arrive as raw pointers that are read during the call and not stored, so the caller keeps
 * ownership. Whether a null record is refused or sent as JSON null depends on the operation.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/sdk/HBSDKInterface.h"
#include "platform/device/AndroidActivity.h"

namespace hbsdk {

// The SDK on Android: every operation calls one method of the host activity by name. Failures
// of a call are written to the standard output and give the operation's default.
class HBAndroidImpl : public HBSDKInterface {
public:
    // The class keeps ownership. The pointer dangles after ResetForTests, so fetch it again rather
    // than holding it across engine runs.
    static HBAndroidImpl* GetInstance();
    // Forgets the instance, so the next one reads the activity again (at the end of its engine).
    static void ResetForTests();

    HBSDKType GetSDKType() override;
    void SetListener(platform::engine::Ref<HBSDKListener> listener) override;
    void Init(const HBInitInfo* info) override;
    void Login() override;
    void ChangeAccount() override;
    void Logout() override;
    void Pay(const HBPayInfo* info) override;
    void Share(const HBShareInfo* info) override;
    void CreateRole(const HBRoleInfo* info) override;
    void UpgradeRole(const HBRoleInfo* info) override;
    void SelectRole(const HBRoleInfo* info) override;
    void SubmitRole(const HBRoleInfo* info) override;
    void OpenWebUrl(const HBWebUrlInfo* info) override;
    void PerformFeature(const HBPerformFeatureInfo* info) override;
    // Each successful call asks the activity again and returns a new record; nothing is cached.
    std::shared_ptr<HBAppConfigBean> GetAppConfig() override;
    std::string WriteBytesToFile(const Text& fileName, const std::vector<uint8_t>& data) override;
    void ScreenshotNotify(const std::vector<uint8_t>& data) override;
    void ShowExitDialog() override;
    void ShowUserAgreementDialog() override;
    void GetAgeAppropriateIcon() override;
    void ShowAgeAppropriateDialog() override;
    void ShowAuthResultCheckDialog() override;
    void PerformFeatureBBS() override;
    void PerformFeatureVPlayer() override;
    void ManageAccount() override;
    void OpenCustomerService() override;
    void ShowRewardedAd(const std::optional<TextMap>& keyValuePairs) override;
    void ReportCustomEvent(const HBCustomEventInfo* info) override;
    void ShowGameHallHome() override;
    void ShowGameHallBanner() override;
    void ShowGameHallBoard(const HBGameHallBoardInfo* info) override;
    bool SetSDKLanguage(const HBLocaleInfo* info) override;
    void StartAppReview(const HBAppReviewInfo* info) override;
    void GameInitStart() override;
    void GameInitSuccess() override;
    void GameSplashScreenStart() override;
    void GameSplashScreenSuccess() override;
    void GameHotfixStart() override;
    void GameHotfixSuccess() override;
    void GameServerPageSuccess() override;
    void GameRolePageSuccess() override;
    void RoleLogout(const HBRoleInfo* info) override;
    void CompleteTutorial(const HBRoleInfo* info) override;
    // Callers need their own handler: a missing activity and malformed JSON both arrive as
    // exceptions.
    std::shared_ptr<HBUserInfo> GetUserInfo() override;
    void QueryProductDetails(const std::optional<std::vector<std::string>>& productIds) override;
    void OpenVideoLive() override;
    void CloseVideoLive() override;
    void OpenRadioLive() override;
    void CloseRadioLive() override;

private:
    HBAndroidImpl();
    using Arguments = std::vector<platform::device::AndroidActivity::Argument>;
    // Throws when activity_ is null. The answer is a variant that callers test with std::get_if,
    // so an unexpected type counts as no answer instead of throwing.
    platform::device::AndroidActivity::Answer Call(const std::string& method, Arguments arguments) const;
    // One call under the guard: a failure is written out and swallowed.
    static bool Guarded(const std::function<void()>& call);
    void CallWithText(const std::string& method, std::string text);
    void CallWithoutArguments(const std::string& method);

    static inline std::unique_ptr<HBAndroidImpl> INSTANCE;
    // Null when no engine was current at construction, and not fetched again later; shared
    // ownership keeps the activity object alive as long as the instance.
    std::shared_ptr<platform::device::AndroidActivity> activity_;
};

}  // namespace hbsdk
