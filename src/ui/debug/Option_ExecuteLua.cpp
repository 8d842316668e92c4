/*
 * Logs the typed text and then runs it, so the log shows the chunk ahead of any error it raises.
 */
#include "ui/debug/Option_ExecuteLua.h"

#include "platform/engine/EngineLog.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_ExecuteLua::Start() {
    DebugOptionUtil::BindClick(button, *this, &Option_ExecuteLua::OnClick);
    if (DebugOptionUtil::IsHiddenTriggerMode()) DebugOptionUtil::HideEntry(*this);
}

void Option_ExecuteLua::OnClick() {
    std::string text = DebugOptionUtil::InputText(inputField);
    platform::engine::EngineLog::Error("执行Lua代码：" + text);
    DebugOptionUtil::RunChunk(text);
}
