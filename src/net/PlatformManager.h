#pragma once
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class SceneObject;
}

// Login state and the publisher's account data; owns the object that receives the publisher
// SDK's callbacks. The SDK itself is not part of this build: its answers arrive through the
// callback operations below (the handler object forwards them).
class PlatformManager : public MonoSingleton<PlatformManager> {
public:
    static constexpr const char* kSdkHandlerName = "HBSDKEventHandler";

    struct LoginData {
        std::string userId;
        std::string accountUid;
        std::string gameUid;
        std::string dev;
    };

    std::optional<LoginData> mLoginData;
    bool IsLoginSuccess = false;
    bool IsLoginKill = false;
    bool IsLoginCancel = false;
    platform::engine::Ref<platform::engine::SceneObject> sdkHandler;

    // Creates the SDK callback receiver once; unless intranet mode is on, starts the login
    // and asks for the age-rating icon and the app configuration.
    void Init() override;
    void Login();
    // Free storage of the data folder in whole megabytes (the engine's device state).
    static int GetFreeSpaceInMb();

    // SDK answers.
    void OnLoginSuccess(const LoginData& data);
    void OnSwitchAccountSuccess(const LoginData& data);
    void OnLoginFailed();
    void OnLoginCancel();
    void OnSwitchAccountFailed();
    void OnLogout();
    void OnAuthCheckFailed();

private:
    void CreateSdkHandler();
};
