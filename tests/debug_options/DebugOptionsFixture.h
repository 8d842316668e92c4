/*
 * Sets up an engine, a Lua environment and a debug console for tests of the option entries. The
 * options tab is described as JSON, turned into a template and opened as a panel; one frame then
 * lets the entries bind to their controls. Lua stubs stand in for the game's scripts and record
 * what the options ask of them. Much of the state is global, so the constructor resets it before
 * use and the destructor resets it again. Lookups go from tab to entry to control by name and give
 * null when a step finds nothing.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "core/prefs/LocalSaveManager.h"
#include "lua/LuaEntrance.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/device/DebugConsole.h"
#include "platform/device/DebugConsolePanel.h"
#include "platform/engine/Settings.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Resources.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/debug/DebugOptionComponentTypes.h"
#include "ui/debug/GUIUtility_lua.h"

namespace debugtest {

using nlohmann::json;

// One entry of the options tab: its option component and one child per control, named after
// the field that references it.
inline json Entry(const std::string& name, const std::vector<std::pair<std::string, std::string>>& controls,
                  json extraFields = json::object()) {
    // Starts from the extra fields and adds one reference per control. SetVersion uses the extras
    // to point at whole entries such as GM, which have a ref but no component.
    json fields = std::move(extraFields);
    json children = json::array();
    for (const auto& [field, type] : controls) {
        // json::array is spelled out because nlohmann may read a plain brace list of string-led
        // pairs as an object. For GM, this gives a child "gmButton" and a field whose ref is
        // "GM/gmButton".
        children.push_back({{"name", field}, {"components", json::array({{{"type", type}}})}});
        fields[field] = {{"ref", name + "/" + field}, {"component", type}};
    }
    // The component type is derived from the entry name, "GM" giving "Option_GM", so the name must
    // match a type known under that prefix.
    return {{"name", name},
            {"components", json::array({{{"type", "Option_" + name}, {"fields", fields}}})},
            {"children", children}};
}

// The console's options tab with all sixteen entries.
inline json OptionsTab() {
    json entries = json::array({
        Entry("BackToLogin", {{"button", "Button"}}),
        Entry("CleanSandbox", {{"cleanButton", "Button"}}),
        Entry("ExecuteLua", {{"inputField", "InputField"}, {"button", "Button"}}),
        Entry("ForceUpdateAsset", {{"currentValue", "Text"}, {"openButton", "Button"}, {"inputField", "InputField"}}),
        Entry("GM", {{"gmButton", "Button"}}),
        Entry("GetId", {{"account", "Button"}, {"gameUid", "Button"}}),
        Entry("GuideTest", {{"inputField", "InputField"}, {"button", "Button"}}),
        Entry("Hierarchy", {{"hierarchyButton", "Button"}}),
        Entry("IntranetMode", {{"currentValue", "Text"}, {"openButton", "Button"}, {"closeButton", "Button"}}),
        Entry("Log", {{"openButton", "Button"}, {"closeButton", "Button"}}),
        Entry("Quality", {{"currentQuality", "Text"}, {"decreaseButton", "Button"}, {"increaseButton", "Button"}}),
        Entry("Resolution",
              {{"currentResolution", "Text"}, {"decreaseButton", "Button"}, {"increaseButton", "Button"}}),
        Entry("SetDeviceName", {{"inputField", "InputField"}, {"button", "Button"}}),
        Entry("SetLanguage", {{"button", "Button"}}),
        Entry("SetVersion", {{"inputField", "InputField"}, {"button", "Button"}},
              {{"gmOption", {{"ref", "GM"}}},
               {"hierarchyOption", {{"ref", "Hierarchy"}}},
               {"cleanSandboxOption", {{"ref", "CleanSandbox"}}}}),
        Entry("TargetFrameRate", {{"currentRate", "Text"}, {"slider", "Slider"}}),
    });
    return {{"name", "OptionsTab"}, {"children", entries}};
}

// What the scripts offer the options, recording what the options asked of them.
constexpr const char* kScriptStubs = R"lua(
pushed = {}
UIPanelType = { GM = "GM", Setting_SYS_LANGUAGE = "Setting_SYS_LANGUAGE" }
UIManager = { PushPanel = function(panel) pushed[#pushed + 1] = panel end }
LoginScene = {}
SceneType = { Login = "Login" }
SceneManager = { LoadScene = function(scene) loadedScene = scene end }
SGuide = { process = { DoGuide = function(self, id, force) guided = id; guideForced = force end } }
setLogLevelCalls = 0
SetLogLevel = function() setLogLevelCalls = setLogLevelCalls + 1 end
Data = { UserData = { account = "acc-7731", gameUid = 900123 } }
)lua";

// Tests rely on this being lower-case letters: "qz" and "QZ" must unlock, mixed case must not.
constexpr const char* kUnlockCode = "qz";

struct DebugOptionsFixture {
    // Declared first, so the engine exists before the constructor body runs and is destroyed after
    // the destructor body, which still resets global state.
    kdvtest::EngineFixture fx;
    // Points to the singleton, which the fixture does not own; it is fetched after the reset in
    // the constructor and must not be used once the destructor has reset it again.
    KDV::Lua::LuaEntrance* entrance = nullptr;

    explicit DebugOptionsFixture(bool hiddenTriggerMode = false) {
        ::setenv("KDV_DEBUG_UNLOCK_CODE", kUnlockCode, 1);
        // Has to follow the setenv above, so that the settings are read with the unlock code in
        // place.
        platform::engine::Settings::Reload();
        platform::device::DebugConsole::SetHiddenTriggerMode(hiddenTriggerMode);
        platform::uikit::UikitComponents::Register();
        DebugOptionComponentTypes::Register();
        DebugUtils::ResetForTests();
        LocalSaveManager::ResetForTests();
        LocalSaveManager::Instance().Init();
        KDV::Asset::VersionUtil::ResetSources();
        KDV::Lua::LuaEntrance::ResetForTests();
        entrance = KDV::Lua::LuaEntrance::Instance();
        // The environment must exist before the binding and the stubs, which both work on it. A
        // new one per fixture keeps Lua globals such as "pushed" from leaking between tests.
        entrance->luaEnv = std::make_shared<platform::script::ScriptEnv>();
        KDV::UI::BindGUIUtility(*entrance->luaEnv);
        entrance->luaEnv->DoString(kScriptStubs, "stubs");
    }
    ~DebugOptionsFixture() {
        platform::device::DebugConsole::SetHiddenTriggerMode(false);
        // The constructor sets up neither bundles nor a resource root, but single tests do, so
        // both are undone here for whichever test ran.
        platform::bundles::BundleSystem::Destroy();
        platform::engine::Resources::SetRoot({});
        DebugUtils::ResetForTests();
        LocalSaveManager::ResetForTests();
        KDV::Asset::VersionUtil::ResetSources();
        KDV::Lua::LuaEntrance::ResetForTests();
    }

    // Builds the panel and runs its first frame, where the entries bind themselves.
    platform::engine::SceneObject* OpenConsole() {
        auto options = platform::engine::Template::FromJson(OptionsTab(), "OptionsTab");
        platform::engine::SceneObject* panel = platform::device::DebugConsolePanel::Open(*options);
        fx.Step();
        return panel;
    }
    // Gives null when no panel is open as well as for an unknown name; ConsoleClosedAfterFrame
    // relies on the first case.
    platform::engine::SceneObject* EntryObject(const std::string& name) const {
        platform::engine::SceneObject* tab = platform::device::DebugConsolePanel::optionsTab();
        if (!tab) return nullptr;
        platform::engine::Transform* entry = tab->transform().Find(name);
        return entry ? entry->sceneObject() : nullptr;
    }
    template <class T>
    T* Control(const std::string& entry, const std::string& field) const {
        platform::engine::SceneObject* object = EntryObject(entry);
        platform::engine::Transform* control = object ? object->transform().Find(field) : nullptr;
        return control ? control->sceneObject()->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Option(const std::string& entry) const {
        platform::engine::SceneObject* object = EntryObject(entry);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    T Eval(const std::string& expression) {
        // The prefix means the text must be an expression, or a list of them, and not a statement:
        // "executed" is compiled as "return executed".
        return platform::script::Call<T>(entrance->luaEnv->LoadString("return " + expression));
    }
    // Closing takes effect at the end of the frame.
    bool ConsoleClosedAfterFrame() {
        // Read before the frame, because IsOpen has to turn false at once while the objects may
        // live until the frame ends. Both halves must hold.
        bool closedNow = !platform::device::DebugConsolePanel::IsOpen();
        fx.Step();
        return closedNow && EntryObject("GM") == nullptr;
    }
    std::vector<std::string> EngineErrors() const {
        std::vector<std::string> lines;
        // Exceptions are a separate log type and are left out. Options report ordinary actions at
        // error level too, so tests compare this whole list, in log order, with the messages they
        // expect.
        for (const auto& e : fx.log.entries())
            if (e.type == platform::engine::LogType::Error) lines.push_back(e.text);
        return lines;
    }
};

}  // namespace debugtest
