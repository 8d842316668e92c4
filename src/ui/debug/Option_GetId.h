/*
 * Declares two independent buttons and the Lua statement that belongs to each.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: copies the account or the game id of the scripts' user data to the clipboard.
class Option_GetId : public platform::engine::Component {
public:
    // Either button may be unset without affecting the other, since each is bound on its own.
    platform::engine::Ref<platform::uikit::Button> account;
    platform::engine::Ref<platform::uikit::Button> gameUid;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("account", &Option_GetId::account, Template | Copy);
        d.Field("gameUid", &Option_GetId::gameUid, Template | Copy);
    }

    // Needs the systemCopyBuffer property bound by BindGUIUtility and the scripts' Data.UserData;
    // if Data.UserData is nil, the Lua error ends in the log through RunChunk.
    static constexpr const char* kCopyAccount = "GUIUtility.systemCopyBuffer = Data.UserData.account";
    static constexpr const char* kCopyGameUid = "GUIUtility.systemCopyBuffer = Data.UserData.gameUid";

    void Start() override;
    void OnAccountClick();
    void OnGameUidClick();
};
