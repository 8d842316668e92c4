/*
 * A click has the scripts push their language settings panel and then closes the debug console.
 */
#include "ui/debug/Option_SetLanguage.h"

#include "ui/debug/DebugOptionUtil.h"

void Option_SetLanguage::Start() { DebugOptionUtil::BindClick(button, *this, &Option_SetLanguage::OnClick); }

void Option_SetLanguage::OnClick() {
    DebugOptionUtil::RunChunk("UIManager.PushPanel(UIPanelType.Setting_SYS_LANGUAGE)");
    DebugOptionUtil::CloseConsole();
}
