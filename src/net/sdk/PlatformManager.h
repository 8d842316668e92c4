#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "core/events/Delegate.h"

// The host's access point to the publisher's account services: starts the publisher login,
// keeps the login state the start-up waits on and the account data of the current user, and
// hands the SDK's events to the one script handler.
class PlatformManager : public MonoSingleton<PlatformManager> {
public:
    using Text = std::optional<std::string>;
    using SDKEventHandler = Delegate<Text, Text>;

    // Account data of the current user; every member is none until something fills it.
    class LoginData {
    public:
        const Text& token() const { return token_; }
        void Settoken(Text value) { token_ = std::move(value); }
        const Text& gameId() const { return gameId_; }
        void SetgameId(Text value) { gameId_ = std::move(value); }
        const Text& partnerId() const { return partnerId_; }
        void SetpartnerId(Text value) { partnerId_ = std::move(value); }
        const Text& refer() const { return refer_; }
        void Setrefer(Text value) { refer_ = std::move(value); }
        const Text& userId() const { return userId_; }
        void SetuserId(Text value) { userId_ = std::move(value); }

        Text dev;
        Text afid;

    private:
        Text token_;
        Text gameId_;
        Text partnerId_;
        Text refer_;
        Text userId_;
    };

    static constexpr int kFreeSpaceUnknownMb = 2147483647;

    bool IsLoginSuccess = false;
    bool IsLoginCancel = false;
    bool IsLoginKill = false;
    std::shared_ptr<LoginData> mLoginData = std::make_shared<LoginData>();
    Text AccountUid;
    Text GameUid;
    SDKEventHandler onSDKEvent;

    // Creates the SDK callback object once; unless intranet mode is on, starts the login and
    // asks for the age-rating icon and the app configuration.
    void Init() override;
    void Login();
    void ChangeAccount();
    void AgeAppropriateIcon();
    void ClickAppropriateIcon();
    void UserAgreement();
    void QuitGame();
    void GetAppConfig();
    std::string GetChannelId();
    std::string GetGameId();
    // `jsonStr` is a JSON array of product ids (or null); anything else throws and sends nothing.
    void RequestItemPrice(const std::string& jsonStr);
    static int GetFreeSpaceInMb();
    static Text EncodeUrl(const Text& url);
    void RegisterEvent(SDKEventHandler handler);
    void EventSDKHandler(const Text& funcName, const Text& data);
};
