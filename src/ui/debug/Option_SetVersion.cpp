/*
 * One input field serves two purposes: a text that matches the unlock code shows three hidden
 * entries, and other text is parsed as a version and saved if it is well formed. The saved version
 * fills the field at start.
 */
#include "ui/debug/Option_SetVersion.h"

#include <algorithm>
#include <cctype>

#include "assets/patch/VersionUtil.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Settings.h"
#include "ui/debug/DebugOptionUtil.h"

namespace {
std::string WithCase(std::string text, int (*convert)(int)) {
    // The unsigned char parameter matters, as toupper and tolower are undefined for negative
    // values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [convert](unsigned char c) { return static_cast<char>(convert(c)); });
    return text;
}

void Show(const platform::engine::Ref<platform::engine::SceneObject>& entry) {
    if (entry) entry->SetActive(true);
}
}  // namespace

void Option_SetVersion::Start() {
    DebugOptionUtil::BindClick(button, *this, &Option_SetVersion::OnClick);
    DebugOptionUtil::SetInputText(inputField, LocalSaveManager::Instance().common_Version.GetValue());
}

void Option_SetVersion::OnClick() {
    std::string text = DebugOptionUtil::InputText(inputField);
    // Tested before the version is parsed, and left with a return, so the code is neither reported
    // as a bad version nor saved as one.
    if (IsUnlockCode(text)) {
        Show(gmOption);
        Show(hierarchyOption);
        Show(cleanSandboxOption);
        return;
    }
    if (!KDV::Asset::VersionUtil::ParseVersion(text)) {
        platform::engine::EngineLog::Error("版本号格式不对" + text);
        return;
    }
    platform::engine::EngineLog::Error("设置版本号" + text);
    LocalSaveManager::Instance().common_Version.SetValue(text);
}

bool Option_SetVersion::IsUnlockCode(const std::string& text) {
    std::string code = platform::engine::Settings::GetOr(kUnlockCodeSetting, "");
    if (code.empty()) return false;
    // A code set as Ab1 is matched by AB1 and ab1, but not by Ab1.
    return text == WithCase(code, ::toupper) || text == WithCase(code, ::tolower);
}
