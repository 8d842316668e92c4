/*
 * Closes the console and has the scripts switch the user, unless the console is in hidden-trigger
 * mode.
 */
#include "ui/debug/Option_BackToLogin.h"

#include "lua/HostCallLua.h"
#include "platform/engine/EngineLog.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_BackToLogin::Start() {
    DebugOptionUtil::BindClick(button, *this, &Option_BackToLogin::OnClick);
    if (DebugOptionUtil::IsHiddenTriggerMode()) DebugOptionUtil::HideEntry(*this);
}

void Option_BackToLogin::OnClick() {
    // Tested again on the click, because hiding in Start reflects the mode only at that moment.
    if (DebugOptionUtil::IsHiddenTriggerMode()) {
        platform::engine::EngineLog::Error("Debuger 没有权限！！！");
        return;
    }
    DebugOptionUtil::CloseConsole();
    HostCallLua::GMSwitchUser();
}
