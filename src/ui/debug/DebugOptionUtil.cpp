/*
 * Small helpers that let the option entries work without checking their references: an unset
 * label, field or scene object makes the call do nothing or give an empty text. RunChunk is the
 * one way from an entry into Lua, and it reports a missing environment or a script error to the
 * log instead of passing it to the click handler.
 */
#include "ui/debug/DebugOptionUtil.h"

#include "lua/LuaEntrance.h"
#include "platform/device/DebugConsole.h"
#include "platform/device/DebugConsolePanel.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaError.h"

bool DebugOptionUtil::IsHiddenTriggerMode() { return platform::device::DebugConsole::IsHiddenTriggerMode(); }

void DebugOptionUtil::CloseConsole() { platform::device::DebugConsolePanel::DestroyPanel(); }

void DebugOptionUtil::RunChunk(const std::string& text) {
    KDV::Lua::LuaEntrance* entrance = KDV::Lua::LuaEntrance::Instance();
    // Both the entrance and its environment may be absent, and either case ends in the same error
    // line.
    platform::script::ScriptEnv* env = entrance ? entrance->GetLuaEnv() : nullptr;
    if (!env) {
        platform::engine::EngineLog::Error("DebugOption: the Lua environment is not initialised");
        return;
    }
    // Only LuaError is caught; an exception of another type still reaches the caller.
    try {
        env->DoString(text, "chunk");
    } catch (const platform::script::LuaError& error) {
        platform::engine::EngineLog::Exception(error.message(), error.traceback());
    }
}

void DebugOptionUtil::HideEntry(platform::engine::Component& option) {
    if (platform::engine::SceneObject* entry = option.sceneObject()) entry->SetActive(false);
}

void DebugOptionUtil::SetLabel(const platform::engine::Ref<platform::uikit::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string DebugOptionUtil::InputText(const platform::engine::Ref<platform::uikit::InputField>& field) {
    return field ? field->text() : std::string();
}

void DebugOptionUtil::SetInputText(const platform::engine::Ref<platform::uikit::InputField>& field,
                                   const std::string& text) {
    if (field) field->SetText(text);
}

std::string DebugOptionUtil::Trim(const std::string& text) {
    static constexpr const char* kWhiteSpace = " \t\n\r\v\f";
    size_t first = text.find_first_not_of(kWhiteSpace);
    // An empty text or one of white space alone has no first character to keep.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(kWhiteSpace);
    // For " V12 " first is 1 and last is 3, so three characters from index 1 remain: "V12".
    return text.substr(first, last - first + 1);
}

// Only the first character counts: "V" alone passes, while "v1" and " V1" do not, so typed text
// should be trimmed before the test.
bool DebugOptionUtil::IsVersionTag(const std::string& text) { return !text.empty() && text.front() == 'V'; }
