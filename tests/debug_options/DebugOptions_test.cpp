/*
 * Drives the debug console's option entries as a user would, typing into fields and pressing
 * buttons, then checks the effect on settings, engine state, Lua globals, labels and the log. Each
 * test gets a new fixture, prepares any state the entries read on their first frame, and only then
 * opens the console. Entries that are hidden are called through OnClick on the component. Several
 * options close the console, so tests that press again reopen it first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DebugOptionsFixture.h"
#include "core/Debuger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUIUtility.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/ScreenResolution.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Text.h"
#include "ui/debug/Option_BackToLogin.h"
#include "ui/debug/Option_CleanSandbox.h"
#include "ui/debug/Option_ExecuteLua.h"
#include "ui/debug/Option_GM.h"
#include "ui/debug/Option_GuideTest.h"
#include "ui/debug/Option_Hierarchy.h"
#include "ui/debug/Option_SetVersion.h"
#include "ui/debug/Option_TargetFrameRate.h"

namespace fs = std::filesystem;
using namespace debugtest;
using platform::engine::Engine;
using platform::engine::LogType;
using platform::uikit::Button;
using platform::uikit::InputField;
using platform::uikit::Slider;
using platform::uikit::Text;

namespace {

class DebugOptionsTest : public ::testing::Test, public DebugOptionsFixture {
protected:
    void Press(const std::string& entry, const std::string& button) {
        Button* control = Control<Button>(entry, button);
        // An ASSERT in a helper leaves the helper, not the test, so the test continues after the
        // failure without touching a null control.
        ASSERT_NE(control, nullptr) << entry << "/" << button;
        control->Press();
    }
    void Type(const std::string& entry, const std::string& text) {
        InputField* field = Control<InputField>(entry, "inputField");
        ASSERT_NE(field, nullptr) << entry;
        field->SetText(text);
    }
    std::string Label(const std::string& entry, const std::string& field) {
        Text* label = Control<Text>(entry, field);
        return label ? label->text() : "<no label>";
    }
    // Needs an open console and a known entry name, as the object is used directly. activeSelf is
    // the entry's own flag, whatever its parents are set to.
    bool Shown(const std::string& entry) { return EntryObject(entry)->activeSelf(); }
    std::string SavedVersion() { return LocalSaveManager::Instance().common_Version.GetValue(); }
};

class HiddenTriggerModeTest : public DebugOptionsTest {
protected:
    // Runs after the base constructor has switched the mode off. That is early enough, because no
    // panel is opened before the test body.
    HiddenTriggerModeTest() { platform::device::DebugConsole::SetHiddenTriggerMode(true); }
};

}  // namespace

TEST_F(DebugOptionsTest, EntriesHiddenAtFirstOutsideHiddenTriggerMode) {
    OpenConsole();
    for (const char* hidden : {"GM", "CleanSandbox"}) EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* shown : {"BackToLogin", "ExecuteLua", "Hierarchy", "SetVersion", "Log"})
        EXPECT_TRUE(Shown(shown)) << shown;
}

TEST_F(HiddenTriggerModeTest, BackToLoginIsHiddenAndRefusesWhenInvokedAnyway) {
    OpenConsole();
    for (const char* hidden : {"BackToLogin", "ExecuteLua", "Hierarchy", "GM", "CleanSandbox"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("SetVersion"));

    // Called directly, since a hidden entry is not meant to be pressed; the option itself must
    // refuse, not just its visibility.
    Option<Option_BackToLogin>("BackToLogin")->OnClick();
    EXPECT_EQ(EngineErrors(), std::vector<std::string>{"Debuger 没有权限！！！"});
    // Gives any delayed effect a frame to appear before the checks that nothing happened.
    fx.Step();
    EXPECT_TRUE(platform::device::DebugConsolePanel::IsOpen());
    EXPECT_TRUE(Eval<bool>("loadedScene == nil and LoginScene.isFromGM == nil"));
}

TEST_F(DebugOptionsTest, BackToLoginClosesTheConsoleAndSwitchesUser) {
    OpenConsole();
    Press("BackToLogin", "button");
    EXPECT_TRUE(ConsoleClosedAfterFrame());
    EXPECT_TRUE(Eval<bool>("LoginScene.isFromGM == true and loadedScene == 'Login'"));
}

TEST_F(HiddenTriggerModeTest, UnlockCodeInEitherCaseShowsTheHiddenEntriesOnly) {
    // Set before opening, because the field is filled from the saved version when the entry binds.
    LocalSaveManager::Instance().common_Version.SetValue("1.0.7");
    OpenConsole();
    EXPECT_EQ(Control<InputField>("SetVersion", "inputField")->text(), "1.0.7");

    Type("SetVersion", "Qz");  // mixed case is not the code, nor a version
    Press("SetVersion", "button");
    EXPECT_FALSE(Shown("GM"));
    EXPECT_EQ(EngineErrors(), std::vector<std::string>{"版本号格式不对Qz"});

    // Cleared so that the later check for no errors covers the unlock alone and not the refused
    // text before it.
    fx.log.Clear();
    Type("SetVersion", "qz");
    Press("SetVersion", "button");
    for (const char* entry : {"GM", "Hierarchy", "CleanSandbox"}) EXPECT_TRUE(Shown(entry)) << entry;
    // SetVersion holds references to GM, Hierarchy and CleanSandbox, so BackToLogin is out of its
    // reach and stays hidden.
    EXPECT_FALSE(Shown("BackToLogin"));
    // The code goes through the version field but must not be stored as a version.
    EXPECT_EQ(SavedVersion(), "1.0.7");
    EXPECT_TRUE(EngineErrors().empty());

    // A newly built panel starts hidden again; the upper-case form works as well.
    platform::device::DebugConsolePanel::DestroyPanel();
    // Lets the old panel's objects go before a new panel with the same names is built.
    fx.Step();
    OpenConsole();
    EXPECT_FALSE(Shown("GM"));
    Type("SetVersion", "QZ");
    Press("SetVersion", "button");
    EXPECT_TRUE(Shown("GM"));
    fx.Step();
    EXPECT_TRUE(Shown("GM"));  // the entry's first frame came before: it stays shown
}

TEST_F(DebugOptionsTest, SetVersionStoresVersionsAndRefusesOtherTexts) {
    OpenConsole();
    Type("SetVersion", "1.2.3");
    Press("SetVersion", "button");
    EXPECT_EQ(SavedVersion(), "1.2.3");
    // Success is logged at error level as well, so a message in this list does not mean that the
    // press failed.
    EXPECT_EQ(EngineErrors(), std::vector<std::string>{"设置版本号1.2.3"});
    // Written through to the store.
    EXPECT_EQ(PrefsSave_String("common_Version", "").GetValue(), "1.2.3");

    // Covers text that is no number, a single part, five parts and a negative part. Each is
    // refused with the typed text in the message, and the version stored earlier survives.
    for (const char* bad : {"abc", "1", "1.2.3.4.5", "1.-2", ""}) {
        fx.log.Clear();
        Type("SetVersion", bad);
        Press("SetVersion", "button");
        EXPECT_EQ(EngineErrors(), std::vector<std::string>{std::string("版本号格式不对") + bad}) << bad;
        EXPECT_EQ(SavedVersion(), "1.2.3") << bad;
    }
}

TEST_F(DebugOptionsTest, NoUnlockCodeSettingUnlocksNothing) {
    ::setenv("KDV_DEBUG_UNLOCK_CODE", "", 1);
    // As in the fixture's constructor, the reload comes after the change to the environment; the
    // order matters both times here.
    platform::engine::Settings::Reload();
    EXPECT_FALSE(Option_SetVersion::IsUnlockCode(""));
    ::setenv("KDV_DEBUG_UNLOCK_CODE", kUnlockCode, 1);
    platform::engine::Settings::Reload();
    EXPECT_TRUE(Option_SetVersion::IsUnlockCode("QZ"));
    EXPECT_FALSE(Option_SetVersion::IsUnlockCode("qZ"));
}

TEST_F(DebugOptionsTest, ForceUpdateAssetLabelsTheVersionOrTheLatest) {
    OpenConsole();
    EXPECT_EQ(Label("ForceUpdateAsset", "currentValue"), "Closed");
    struct Case {
        const char* input;
        const char* stored;
        const char* label;
    } cases[] = {
        {"V1.0.5", "V1.0.5", "V1.0.5"}, {"  V2.0.0 \t", "V2.0.0", "V2.0.0"}, {"", "", "最新"},
        {"1.0.5", "1.0.5", "最新"},     {"v1.0.5", "v1.0.5", "最新"},
    };
    for (const Case& c : cases) {
        fx.log.Clear();
        Type("ForceUpdateAsset", c.input);
        Press("ForceUpdateAsset", "openButton");
        EXPECT_TRUE(DebugUtils::ForceUpdateAsset()) << c.input;
        EXPECT_EQ(DebugUtils::ForceUpdateAssetVersion(), c.stored) << c.input;
        EXPECT_EQ(Label("ForceUpdateAsset", "currentValue"), c.label) << c.input;
        EXPECT_EQ(EngineErrors(), std::vector<std::string>{std::string("打开强制热更新，下次更新版本号：") + c.stored});
    }
    // The next panel shows the switch and a stored "V" version.
    Type("ForceUpdateAsset", "V3.1.0");
    Press("ForceUpdateAsset", "openButton");
    platform::device::DebugConsolePanel::DestroyPanel();
    fx.Step();
    OpenConsole();
    // A newly bound entry shows the state of the switch here, not the version as after a press;
    // the version appears in the input field.
    EXPECT_EQ(Label("ForceUpdateAsset", "currentValue"), "Opened");
    EXPECT_EQ(Control<InputField>("ForceUpdateAsset", "inputField")->text(), "V3.1.0");
}

TEST_F(DebugOptionsTest, IntranetModeSwitchesAndLabels) {
    OpenConsole();
    EXPECT_EQ(Label("IntranetMode", "currentValue"), "Closed");
    Press("IntranetMode", "openButton");
    EXPECT_TRUE(DebugUtils::IntranetMode());
    EXPECT_EQ(Label("IntranetMode", "currentValue"), "Opened");
    Press("IntranetMode", "closeButton");
    EXPECT_FALSE(DebugUtils::IntranetMode());
    EXPECT_EQ(Label("IntranetMode", "currentValue"), "Closed");
    EXPECT_EQ(EngineErrors(), (std::vector<std::string>{"打开内网模式", "关闭内网模式"}));
}

TEST_F(DebugOptionsTest, ResolutionStepsByATenthOfTheDisplay) {
    // The size must be set before the console opens, since the first frame takes both the label
    // and the step from it.
    Engine::Current().screen().SetSize(1920, 1080);
    OpenConsole();
    EXPECT_EQ(Label("Resolution", "currentResolution"), "1920*1080");
    Press("Resolution", "decreaseButton");
    // The step is 1920 / 10 = 192 by 1080 / 10 = 108, which gives 1728 by 972.
    EXPECT_EQ(Engine::Current().screen().width, 1728);
    EXPECT_EQ(Engine::Current().screen().height, 972);
    EXPECT_TRUE(platform::engine::ScreenResolution::fullScreen());
    EXPECT_EQ(Label("Resolution", "currentResolution"), "1728*972");
    // The steps were fixed on the first frame.
    Press("Resolution", "increaseButton");
    Press("Resolution", "increaseButton");
    // Two fixed steps up give 1728 + 384 = 2112 and 972 + 216 = 1188, more than the starting size,
    // so that size is no upper limit. Steps worked out again from the current size would give
    // other numbers.
    EXPECT_EQ(Label("Resolution", "currentResolution"), "2112*1188");
}

TEST_F(DebugOptionsTest, QualityLabelsMarkTheFirstAndLastLevels) {
    platform::engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    // Level 2 is the last of three, so the increase below must leave it unchanged.
    platform::engine::QualitySettings::SetQualityLevel(2);
    OpenConsole();
    EXPECT_EQ(Label("Quality", "currentQuality"), "High [最高]");
    Press("Quality", "increaseButton");
    EXPECT_EQ(platform::engine::QualitySettings::GetQualityLevel(), 2);
    Press("Quality", "decreaseButton");
    EXPECT_EQ(Label("Quality", "currentQuality"), "Medium");
    Press("Quality", "decreaseButton");
    // From level 2, the first decrease gives 1, the second 0, and this third one must stay at 0
    // without wrapping or going negative.
    Press("Quality", "decreaseButton");
    EXPECT_EQ(platform::engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Label("Quality", "currentQuality"), "Low [最低]");
}

TEST_F(DebugOptionsTest, AnEmptyQualityListShowsNoLabelAndItsButtonsChangeNothing) {
    platform::engine::QualitySettings::SetNames({});
    OpenConsole();
    EXPECT_EQ(Label("Quality", "currentQuality"), "");
    Press("Quality", "increaseButton");
    Press("Quality", "decreaseButton");
    EXPECT_EQ(platform::engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Label("Quality", "currentQuality"), "");
    // The console stays open while the list changes, so the press has to read the names again.
    // With a single level, first and last are the same, and the mark for the lowest wins.
    platform::engine::QualitySettings::SetNames({"Only"});
    Press("Quality", "increaseButton");
    EXPECT_EQ(Label("Quality", "currentQuality"), "Only [最低]");
}

TEST_F(DebugOptionsTest, FrameRateSliderTruncatesTheRateAndRoundsTheLabel) {
    Engine::Current().application().targetFrameRate = 45;
    OpenConsole();
    EXPECT_EQ(Label("TargetFrameRate", "currentRate"), "45");
    Slider* slider = Control<Slider>("TargetFrameRate", "slider");
    // Raised first so that 59.7 lies within the slider's range.
    slider->maxValue = 120;
    slider->SetValue(59.7f);
    // The same value is treated in two ways: the rate drops the fraction, 59.7 to 59, while the
    // label rounds to 60.
    EXPECT_EQ(Engine::Current().application().targetFrameRate, 59);
    EXPECT_EQ(Label("TargetFrameRate", "currentRate"), "60");
    // 30.5 is exact in binary, so this pins down ties: they go up to 31, where rounding half to
    // even would give 30.
    EXPECT_EQ(Option_TargetFrameRate::FormatF0(30.5f), "31");
    EXPECT_EQ(Option_TargetFrameRate::FormatF0(30.49f), "30");
}

TEST_F(DebugOptionsTest, GuideTestRunsOnlyForWholeNumbers) {
    // Includes a fraction, trailing text after a number, a value beyond the int range, a sign
    // without digits and a blank after the sign. None may reach the guide stub, so "guided" stays
    // nil throughout the loop.
    for (const char* text : {"1.5", "abc", "", "12; os.exit()", "99999999999", "+", "- 3"}) {
        // Reopened in each round, because the press closes the console even when the text is
        // refused.
        OpenConsole();
        fx.log.Clear();
        Type("GuideTest", text);
        Press("GuideTest", "button");
        EXPECT_TRUE(ConsoleClosedAfterFrame()) << text;
        EXPECT_TRUE(Eval<bool>("guided == nil")) << text;
        // The typed text is logged whether or not it parses, and a refusal adds no second error.
        EXPECT_EQ(EngineErrors(), std::vector<std::string>{std::string("测试引导") + text});
    }
    OpenConsole();
    // Blanks around the number are accepted, unlike the blank after the sign in "- 3".
    Type("GuideTest", " -12 ");
    Press("GuideTest", "button");
    EXPECT_EQ(Eval<int>("guided"), -12);
    EXPECT_TRUE(Eval<bool>("guideForced"));
    EXPECT_EQ(Option_GuideTest::ParseWholeNumber("+40"), 40);
}

TEST_F(DebugOptionsTest, ExecuteLuaRunsTheTextAndSurvivesItsErrors) {
    OpenConsole();
    Type("ExecuteLua", "executed = 40 + 2");
    Press("ExecuteLua", "button");
    // The text runs in the same environment that Eval uses, so the global it sets can be read
    // here: 40 + 2 = 42.
    EXPECT_EQ(Eval<int>("executed"), 42);
    EXPECT_EQ(EngineErrors(), std::vector<std::string>{"执行Lua代码：executed = 40 + 2"});

    Type("ExecuteLua", "error('boom')");
    Press("ExecuteLua", "button");
    EXPECT_TRUE(fx.log.Contains(LogType::Exception, "boom"));
    Type("ExecuteLua", "this is not lua");
    Press("ExecuteLua", "button");
    // One exception from the runtime error and one from the text that does not compile; neither
    // escapes from Press.
    EXPECT_EQ(fx.log.Count(LogType::Exception), 2u);
}

TEST_F(DebugOptionsTest, LogOpensAllLevelsOrErrorsOnly) {
    OpenConsole();
    Press("Log", "closeButton");
    EXPECT_EQ(Debuger::GetLogLevel(), 4);
    // The stub counts calls, which shows that each press also tells the scripts about the new
    // level.
    EXPECT_EQ(Eval<int>("setLogLevelCalls"), 1);
    Press("Log", "openButton");
    EXPECT_EQ(Debuger::GetLogLevel(), 7);
    EXPECT_EQ(Eval<int>("setLogLevelCalls"), 2);
}

TEST_F(DebugOptionsTest, DeviceNameIsShownAndStored) {
    // Set before opening, since the input field is filled with the device name when the entry
    // binds.
    Engine::Current().device().deviceName = "pixel-lab-3";
    OpenConsole();
    EXPECT_EQ(Control<InputField>("SetDeviceName", "inputField")->text(), "pixel-lab-3");
    Type("SetDeviceName", "tester-02");
    Press("SetDeviceName", "button");
    EXPECT_EQ(DebugUtils::DeviceName(), "tester-02");
    EXPECT_EQ(EngineErrors(), std::vector<std::string>{"设置设备名称tester-02"});
}

TEST_F(DebugOptionsTest, GetIdCopiesTheUserDataToTheClipboard) {
    OpenConsole();
    Press("GetId", "account");
    EXPECT_EQ(platform::engine::GUIUtility::systemCopyBuffer(), "acc-7731");
    Press("GetId", "gameUid");
    // gameUid is a number in the Lua stub and must arrive on the clipboard as plain digits.
    EXPECT_EQ(platform::engine::GUIUtility::systemCopyBuffer(), "900123");
    // Without user data the statement fails in Lua and nothing is copied.
    entrance->luaEnv->DoString("Data = nil");
    Press("GetId", "account");
    EXPECT_EQ(platform::engine::GUIUtility::systemCopyBuffer(), "900123");
    EXPECT_EQ(fx.log.Count(LogType::Exception), 1u);
}

TEST_F(DebugOptionsTest, PanelEntriesPushScriptPanelsAndCloseTheConsole) {
    OpenConsole();
    Press("SetLanguage", "button");
    EXPECT_TRUE(ConsoleClosedAfterFrame());
    OpenConsole();
    // GM is hidden in a newly opened console, so its component is called directly.
    Option<Option_GM>("GM")->OnClick();
    EXPECT_TRUE(ConsoleClosedAfterFrame());
    // The Lua environment belongs to the fixture and not to the panel, so pushes from both
    // consoles add up in one list, in order.
    EXPECT_TRUE(Eval<bool>("pushed[1] == 'Setting_SYS_LANGUAGE' and pushed[2] == 'GM' and #pushed == 2"));
}

TEST_F(DebugOptionsTest, CleanSandboxWipesDownloadsAndResetsTheVersion) {
    fs::path buildin = fx.dir.path() / "buildin";
    fs::path sandbox = fx.dir.path() / "sandbox";
    fs::create_directories(buildin);
    fs::create_directories(sandbox / "sub");
    std::ofstream(buildin / "T1.version") << "1.0.0";
    // The manifest carries the package name and the version from T1.version in its file name; it
    // lists no bundles, so the package can start without further files.
    std::ofstream(buildin / "T1_1.0.0.json") << R"({"package":"T1","version":"1.0.0","bundles":[],"assets":[]})";
    std::ofstream(sandbox / "old.bundle") << "downloaded";
    // A second file one level down shows that the wipe reaches into sub-folders.
    std::ofstream(sandbox / "sub" / "more.bundle") << "downloaded";
    platform::bundles::BundleSystem::Initialize();
    auto package = platform::bundles::BundleSystem::CreatePackage("T1");
    platform::bundles::InitializeParameters parameters;
    parameters.buildinRoot = buildin.string();
    parameters.sandboxRoot = sandbox.string();
    std::string error;
    ASSERT_TRUE(package->Initialize(parameters, &error)) << error;
    // The option is given no package, so the one to clean is made the default here.
    platform::bundles::BundleSystem::SetDefaultPackage(package);

    Engine::Current().application().version = "2.3.4";
    LocalSaveManager::Instance().common_Version.SetValue("9.9.9");
    LocalSaveManager::Instance().common_PatchAlready.SetValue(true);
    OpenConsole();
    Option<Option_CleanSandbox>("CleanSandbox")->OnClick();

    EXPECT_FALSE(fs::exists(sandbox / "old.bundle"));
    EXPECT_FALSE(fs::exists(sandbox / "sub" / "more.bundle"));
    // The reset takes the application's own version, 2.3.4, in place of the saved 9.9.9.
    EXPECT_EQ(SavedVersion(), "2.3.4");
    EXPECT_FALSE(LocalSaveManager::Instance().common_PatchAlready.GetValue());
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "【清理沙盒】 "));
    // The wipe is recorded against the version in force before the reset.
    EXPECT_EQ(LocalSaveManager::Instance().common_CleanSandboxVersion.GetValue(), "9.9.9");
}

TEST_F(DebugOptionsTest, HierarchyOpensTheBuiltInViewer) {
    fs::path resources = fx.dir.path() / "resources";
    // The folder does not exist yet, so the first press finds no template; it must report that and
    // still close the console.
    platform::engine::Resources::SetRoot(resources);
    OpenConsole();
    Press("Hierarchy", "hierarchyButton");
    EXPECT_TRUE(ConsoleClosedAfterFrame());
    EXPECT_TRUE(fx.log.Contains(LogType::Error, "Option_Hierarchy: no viewer template"));

    fs::create_directories(resources / "DebugConsole");
    // Written after the root was set, so the second press finds it without setting the root again.
    // The "name" is what the search below looks for.
    std::ofstream(resources / "DebugConsole" / "HierarchyInspector.json") << R"({"name": "HierarchyInspector"})";
    OpenConsole();
    Press("Hierarchy", "hierarchyButton");
    EXPECT_TRUE(ConsoleClosedAfterFrame());
    EXPECT_NE(platform::engine::SceneObject::Find("HierarchyInspector"), nullptr);
}

TEST_F(DebugOptionsTest, ControlsOfADestroyedPanelReachNoOption) {
    OpenConsole();
    Button* button = Control<Button>("Log", "openButton");
    // Starts from 4 because this button sets 7 on a live option, so a click that still got through
    // would show.
    Debuger::SetLogLevel(4);
    // A listener kept by hand outlives the panel; the option behind it is gone.
    platform::uikit::ButtonClickedEvent kept = button->onClick;
    platform::device::DebugConsolePanel::DestroyPanel();
    fx.Step();
    // Calls through the copied event and not through "button", which belongs to the destroyed
    // panel and must not be used any more.
    kept.Invoke();
    EXPECT_EQ(Debuger::GetLogLevel(), 4);
    // The log level is global and the fixture does not reset it, so it is put back by hand for the
    // tests that follow.
    Debuger::SetLogLevel(7);
}
