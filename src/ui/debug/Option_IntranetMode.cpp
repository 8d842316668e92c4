/*
 * Two buttons switch the intranet flag held by DebugUtils, and a label shows it. Both click
 * handlers store the flag first and then call Refresh, which reads it back, so the label follows
 * the stored state rather than the button pressed.
 */
#include "ui/debug/Option_IntranetMode.h"

#include "core/DebugUtils.h"
#include "platform/engine/EngineLog.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_IntranetMode::Start() {
    DebugOptionUtil::BindClick(openButton, *this, &Option_IntranetMode::OnOpen);
    DebugOptionUtil::BindClick(closeButton, *this, &Option_IntranetMode::OnClose);
    Refresh();
}

void Option_IntranetMode::OnOpen() {
    platform::engine::EngineLog::Error("打开内网模式");
    DebugUtils::SetIntranetMode(true);
    Refresh();
}

void Option_IntranetMode::OnClose() {
    platform::engine::EngineLog::Error("关闭内网模式");
    DebugUtils::SetIntranetMode(false);
    Refresh();
}

void Option_IntranetMode::Refresh() {
    DebugOptionUtil::SetLabel(currentValue, DebugUtils::IntranetMode() ? "Opened" : "Closed");
}
