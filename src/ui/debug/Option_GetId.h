#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: copies the account or the game id of the scripts' user data to the clipboard.
class Option_GetId : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> account;
    platform::engine::Ref<platform::uikit::Button> gameUid;

    static constexpr const char* kCopyAccount = "GUIUtility.systemCopyBuffer = Data.UserData.account";
    static constexpr const char* kCopyGameUid = "GUIUtility.systemCopyBuffer = Data.UserData.gameUid";

    void Start() override;
    void OnAccountClick();
    void OnGameUidClick();
};
