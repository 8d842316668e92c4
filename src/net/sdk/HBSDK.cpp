/*
 * Forwards each static call to the single Android implementation, fetched anew through its
 * GetInstance on every call, so no state is kept here. Arguments go on unchanged and results come
 * back unchanged; nothing is checked, converted or caught on the way. Most operations return
 * nothing, and their outcome is reported through the listener's callbacks instead. To move to
 * another implementation, every body here has to change, since each names the Android class
 * directly.
 */
#include "net/sdk/HBSDK.h"

#include "net/sdk/HBAndroidImpl.h"

namespace hbsdk {

// Gives callers the interface itself, which they need for an operation this facade does not offer.
// It is the same object the calls below use, so both routes act on the same state.
HBSDKInterface* HBSDK::GetInstance() { return HBAndroidImpl::GetInstance(); }

HBSDKType HBSDK::GetSDKType() { return HBAndroidImpl::GetInstance()->GetSDKType(); }
// The operations below mostly return void, so set the listener before starting one whose outcome
// matters.
void HBSDK::SetListener(platform::engine::Ref<HBSDKListener> listener) {
    HBAndroidImpl::GetInstance()->SetListener(listener);
}
// The pointer is forwarded as it is, null included, and so are the info pointers of the other
// operations; whether null is acceptable is for the implementation to decide.
void HBSDK::Init(const HBInitInfo* info) { HBAndroidImpl::GetInstance()->Init(info); }
void HBSDK::Login() { HBAndroidImpl::GetInstance()->Login(); }
// Besides direct callers, the callback handler uses this shortly after a successful logout to
// bring the player back to an account choice.
void HBSDK::ChangeAccount() { HBAndroidImpl::GetInstance()->ChangeAccount(); }
void HBSDK::Pay(const HBPayInfo* info) { HBAndroidImpl::GetInstance()->Pay(info); }
void HBSDK::Share(const HBShareInfo* info) { HBAndroidImpl::GetInstance()->Share(info); }
void HBSDK::CreateRole(const HBRoleInfo* info) { HBAndroidImpl::GetInstance()->CreateRole(info); }
void HBSDK::UpgradeRole(const HBRoleInfo* info) { HBAndroidImpl::GetInstance()->UpgradeRole(info); }
void HBSDK::SelectRole(const HBRoleInfo* info) { HBAndroidImpl::GetInstance()->SelectRole(info); }
void HBSDK::SubmitRole(const HBRoleInfo* info) { HBAndroidImpl::GetInstance()->SubmitRole(info); }
void HBSDK::OpenWebUrl(const HBWebUrlInfo* info) { HBAndroidImpl::GetInstance()->OpenWebUrl(info); }
void HBSDK::PerformFeature(const HBPerformFeatureInfo* info) { HBAndroidImpl::GetInstance()->PerformFeature(info); }
// Returns a shared pointer, so the caller can keep the object for as long as it needs; test it
// before use.
std::shared_ptr<HBAppConfigBean> HBSDK::GetAppConfig() { return HBAndroidImpl::GetInstance()->GetAppConfig(); }
// One of the few operations with a direct result: the implementation's string reaches the caller
// without going through the listener.
std::string HBSDK::WriteBytesToFile(const Text& fileName, const std::vector<uint8_t>& data) {
    return HBAndroidImpl::GetInstance()->WriteBytesToFile(fileName, data);
}
void HBSDK::ScreenshotNotify(const std::vector<uint8_t>& data) { HBAndroidImpl::GetInstance()->ScreenshotNotify(data); }
void HBSDK::ShowExitDialog() { HBAndroidImpl::GetInstance()->ShowExitDialog(); }
void HBSDK::ShowUserAgreementDialog() { HBAndroidImpl::GetInstance()->ShowUserAgreementDialog(); }
// Returns no icon: the callback handler receives the icon's address or a failure later, and
// repeats this request after a failure while the game has not started.
void HBSDK::GetAgeAppropriateIcon() { HBAndroidImpl::GetInstance()->GetAgeAppropriateIcon(); }
void HBSDK::ShowAgeAppropriateDialog() { HBAndroidImpl::GetInstance()->ShowAgeAppropriateDialog(); }
void HBSDK::ShowAuthResultCheckDialog() { HBAndroidImpl::GetInstance()->ShowAuthResultCheckDialog(); }
void HBSDK::PerformFeatureBBS() { HBAndroidImpl::GetInstance()->PerformFeatureBBS(); }
void HBSDK::PerformFeatureVPlayer() { HBAndroidImpl::GetInstance()->PerformFeatureVPlayer(); }
void HBSDK::ManageAccount() { HBAndroidImpl::GetInstance()->ManageAccount(); }
void HBSDK::OpenCustomerService() { HBAndroidImpl::GetInstance()->OpenCustomerService(); }
// An absent map and an empty one are different values, and that difference is kept on the way
// through.
void HBSDK::ShowRewardedAd(const std::optional<TextMap>& keyValuePairs) {
    HBAndroidImpl::GetInstance()->ShowRewardedAd(keyValuePairs);
}
void HBSDK::ReportCustomEvent(const HBCustomEventInfo* info) { HBAndroidImpl::GetInstance()->ReportCustomEvent(info); }
void HBSDK::ShowGameHallHome() { HBAndroidImpl::GetInstance()->ShowGameHallHome(); }
void HBSDK::ShowGameHallBanner() { HBAndroidImpl::GetInstance()->ShowGameHallBanner(); }
void HBSDK::ShowGameHallBoard(const HBGameHallBoardInfo* info) {
    HBAndroidImpl::GetInstance()->ShowGameHallBoard(info);
}
// The implementation's own bool is returned, so a refusal is visible only to a caller that looks
// at it.
bool HBSDK::SetSDKLanguage(const HBLocaleInfo* info) { return HBAndroidImpl::GetInstance()->SetSDKLanguage(info); }
void HBSDK::StartAppReview(const HBAppReviewInfo* info) { HBAndroidImpl::GetInstance()->StartAppReview(info); }
void HBSDK::GameInitStart() { HBAndroidImpl::GetInstance()->GameInitStart(); }
void HBSDK::GameInitSuccess() { HBAndroidImpl::GetInstance()->GameInitSuccess(); }
void HBSDK::GameSplashScreenStart() { HBAndroidImpl::GetInstance()->GameSplashScreenStart(); }
void HBSDK::GameSplashScreenSuccess() { HBAndroidImpl::GetInstance()->GameSplashScreenSuccess(); }
void HBSDK::GameHotfixStart() { HBAndroidImpl::GetInstance()->GameHotfixStart(); }
void HBSDK::GameHotfixSuccess() { HBAndroidImpl::GetInstance()->GameHotfixSuccess(); }
void HBSDK::GameServerPageSuccess() { HBAndroidImpl::GetInstance()->GameServerPageSuccess(); }
void HBSDK::GameRolePageSuccess() { HBAndroidImpl::GetInstance()->GameRolePageSuccess(); }
void HBSDK::RoleLogout(const HBRoleInfo* info) { HBAndroidImpl::GetInstance()->RoleLogout(info); }
void HBSDK::CompleteTutorial(const HBRoleInfo* info) { HBAndroidImpl::GetInstance()->CompleteTutorial(info); }
std::shared_ptr<HBUserInfo> HBSDK::GetUserInfo() { return HBAndroidImpl::GetInstance()->GetUserInfo(); }
// An absent list is passed on as absent, not turned into an empty one. The callback handler turns
// the answer into a script event for success or failure.
void HBSDK::QueryProductDetails(const std::optional<std::vector<std::string>>& productIds) {
    HBAndroidImpl::GetInstance()->QueryProductDetails(productIds);
}
void HBSDK::OpenVideoLive() { HBAndroidImpl::GetInstance()->OpenVideoLive(); }
void HBSDK::CloseVideoLive() { HBAndroidImpl::GetInstance()->CloseVideoLive(); }
void HBSDK::OpenRadioLive() { HBAndroidImpl::GetInstance()->OpenRadioLive(); }
void HBSDK::CloseRadioLive() { HBAndroidImpl::GetInstance()->CloseRadioLive(); }

}  // namespace hbsdk
