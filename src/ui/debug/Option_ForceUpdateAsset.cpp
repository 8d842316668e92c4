/*
 * Turns the forced update on and stores the version typed for it; Start shows what is stored.
 */
#include "ui/debug/Option_ForceUpdateAsset.h"

#include "core/DebugUtils.h"
#include "platform/engine/EngineLog.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_ForceUpdateAsset::Start() {
    DebugOptionUtil::BindClick(openButton, *this, &Option_ForceUpdateAsset::OnClick);
    DebugOptionUtil::SetLabel(currentValue, DebugUtils::ForceUpdateAsset() ? "Opened" : "Closed");
    std::string version = DebugUtils::ForceUpdateAssetVersion();
    // A stored text without the leading "V" is not put back into the field.
    if (DebugOptionUtil::IsVersionTag(version)) DebugOptionUtil::SetInputText(inputField, version);
}

void Option_ForceUpdateAsset::OnClick() {
    DebugUtils::SetForceUpdateAsset(true);
    std::string version = DebugOptionUtil::Trim(DebugOptionUtil::InputText(inputField));
    DebugUtils::SetForceUpdateAssetVersion(version);
    platform::engine::EngineLog::Error("打开强制热更新，下次更新版本号：" + version);
    // With " V12 " typed, "V12" is stored and shown; an empty field stores an empty text and shows
    // "最新".
    DebugOptionUtil::SetLabel(currentValue, DebugOptionUtil::IsVersionTag(version) ? version : "最新");
}
