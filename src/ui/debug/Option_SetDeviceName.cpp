/*
 * Fills the input field with the name held by DebugUtils at start; a click logs the field's text
 * and stores it as typed, empty text included.
 */
#include "ui/debug/Option_SetDeviceName.h"

#include "core/DebugUtils.h"
#include "platform/engine/EngineLog.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_SetDeviceName::Start() {
    DebugOptionUtil::BindClick(button, *this, &Option_SetDeviceName::OnClick);
    DebugOptionUtil::SetInputText(inputField, DebugUtils::DeviceName());
}

void Option_SetDeviceName::OnClick() {
    std::string text = DebugOptionUtil::InputText(inputField);
    platform::engine::EngineLog::Error("设置设备名称" + text);
    DebugUtils::SetDeviceName(text);
}
