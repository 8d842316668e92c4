/*
 * Closes the console before asking the scripts for their panel, so that the two are not open
 * together.
 */
#include "ui/debug/Option_GM.h"

#include "lua/HostCallLua.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_GM::Start() {
    DebugOptionUtil::BindClick(gmButton, *this, &Option_GM::OnClick);
    DebugOptionUtil::HideEntry(*this);
}

void Option_GM::OnClick() {
    DebugOptionUtil::CloseConsole();
    HostCallLua::PushGMPanel();
}
