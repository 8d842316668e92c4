/*
 * Checks the stored preferences from the manager's typed fields down to the encrypted text in
 * PrefStore, along with the debug switches, region flags and Lua bindings built around them.
 * Values fall back to a default when nothing readable is stored, and reading a default writes
 * nothing. A recording sink stands in for the log point sender, so that reports of unreadable
 * values can be counted. Manager, switches and store are static, which is why the tests imitate a
 * restart by resetting the first two and reopening the store.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "core/DebugUtils.h"
#include "core/DefineSymbols.h"
#include "core/DefineSymbols_lua.h"
#include "core/LogPointSink.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/prefs/LocalSaveManager_lua.h"
#include "core/prefs/PrefsSave_Float.h"
#include "platform/device/PrefsEncryptor.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/script/ScriptEnv.h"

using namespace platform::engine;
using platform::device::PrefsEncryptor;

namespace {

// These are the keys as they stand in the store. One differs from its field: common_PatchAlready
// is kept under common_PatchAlready102.
const char* kCommonKeys[] = {"common_FirstStart",
                             "common_Version",
                             "common_RecommendUpdateAppVersion",
                             "common_Language",
                             "common_Music",
                             "common_Sound",
                             "common_CleanSandboxVersion",
                             "common_PatchAlready102",
                             "common_CommanderLevel",
                             "common_QualityLevel",
                             "common_FrameLevel",
                             "common_DynamicFrame"};

class LocalSaveTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    std::shared_ptr<RecordingLogPointSink> sink = std::make_shared<RecordingLogPointSink>();
    void SetUp() override {
        // Values cached by an earlier test would hide what this one puts in the store.
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        LogPointSink::Set(sink);
    }
    void TearDown() override {
        LogPointSink::Set(nullptr);
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        // The store is closed here, while the engine fixture still exists; f is destroyed only
        // after TearDown.
        PrefStore::CloseCurrentForTests();
    }
    // As after a restart of the application.
    void Restart() {
        // Dropping the cached values first makes the next read go to the reopened store. Tests
        // fetch the manager again afterwards instead of using the earlier reference.
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        PrefStore::Current().ReopenForTests();
    }
    LocalSaveManager& Manager() {
        LocalSaveManager& m = LocalSaveManager::Instance();
        // Init follows each reset through this helper, so a test calls it once per simulated run.
        m.Init();
        return m;
    }
};

}  // namespace

TEST_F(LocalSaveTest, FirstStartGivesEveryDefaultAndStoresNothing) {
    LocalSaveManager& m = Manager();
    EXPECT_TRUE(m.common_FirstStart.GetValue());
    EXPECT_EQ(m.common_Version.GetValue(), "1.00.00");
    EXPECT_EQ(m.common_RecommendUpdateAppVersion.GetValue(), "1.00.00");
    EXPECT_EQ(m.common_Language.GetValue(), -1);
    EXPECT_TRUE(m.common_Music.GetValue());
    EXPECT_TRUE(m.common_Sound.GetValue());
    EXPECT_EQ(m.common_CleanSandboxVersion.GetValue(), "1.00.00");
    EXPECT_FALSE(m.common_PatchAlready.GetValue());
    EXPECT_EQ(m.common_CommanderLevel.GetValue(), 0);
    EXPECT_EQ(m.common_QualityLevel.GetValue(), 0);
    EXPECT_EQ(m.common_FrameLevel.GetValue(), 0);
    EXPECT_TRUE(m.common_DynamicFrame.GetValue());
    // Neither Init nor the reads above may write a default back.
    for (const char* key : kCommonKeys) EXPECT_FALSE(PrefStore::Current().HasKey(key)) << key;
    EXPECT_TRUE(f.log.Contains(LogType::Log, "LocalSave_FirstStart:True"));
    EXPECT_TRUE(f.log.Contains(LogType::Log, "LocalSave_Language:-1"));
    EXPECT_TRUE(f.log.Contains(LogType::Log, "LocalSave_Version:1.00.00"));
    EXPECT_TRUE(f.log.Contains(LogType::Log, "LocalSave_PatchAlready:False"));
    // One line for each of the twelve values. The labels follow the field names, so the patch flag
    // appears without its 102.
    EXPECT_EQ(f.log.CountContaining("LocalSave_"), 12u);
}

TEST_F(LocalSaveTest, SetValuesAreStoredEncryptedAndReadBackAfterARestart) {
    LocalSaveManager& m = Manager();
    m.common_Version.SetValue("2.03.04");
    m.common_Language.SetValue(7);
    m.common_PatchAlready.SetValue(true);
    m.common_Music.SetValue(false);
    EXPECT_EQ(m.common_Version.GetValue(), "2.03.04");
    const auto stored = PrefStore::Current().GetString("common_Version");
    ASSERT_TRUE(stored);
    // The readable version must not occur in the raw stored text.
    EXPECT_EQ(stored->find("2.03.04"), std::string::npos);
    EXPECT_TRUE(PrefStore::Current().HasKey("common_PatchAlready102"));
    // The field name itself is not used as a key.
    EXPECT_FALSE(PrefStore::Current().HasKey("common_PatchAlready"));

    Restart();
    LocalSaveManager& again = Manager();
    EXPECT_EQ(again.common_Version.GetValue(), "2.03.04");
    EXPECT_EQ(again.common_Language.GetValue(), 7);
    EXPECT_TRUE(again.common_PatchAlready.GetValue());
    EXPECT_FALSE(again.common_Music.GetValue());
    EXPECT_EQ(again.common_CommanderLevel.GetValue(), 0);  // never set: the default again

    // A value object also works by itself, without the manager.
    PrefsSave_Float ratio("float_key", 0.25f);
    ratio.SetValue(-3.5e-7f);
    Restart();
    // The other default, 1, would show up if the write had been lost. The exact comparison also
    // demands that such a small number survives the conversion to text and back.
    EXPECT_EQ(PrefsSave_Float("float_key", 1.f).GetValue(), -3.5e-7f);
}

TEST_F(LocalSaveTest, AnUnreadableStoredValueGivesTheDefaultOneRecordAndOneErrorLine) {
    const std::string validBool = PrefsEncryptor::EncryptBool(true);
    std::string flipped = PrefsEncryptor::EncryptInt(5);
    // Picking A or B by the present character guarantees that the text really changes, whatever
    // the encryption produced.
    flipped[4] = flipped[4] == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"garbage", [] { PrefStore::Current().SetString("common_Language", "not encrypted at all"); }},
        {"flipped", [&] { PrefStore::Current().SetString("common_Language", flipped); }},
        {"wrong type", [&] { PrefStore::Current().SetString("common_Language", validBool); }},
        {"not a text", [] { PrefStore::Current().SetInt("common_Language", 3); }},
    };
    // The cases are a text that is no cipher text, one altered character, a valid cipher text of
    // another type, and an entry stored as an integer. All must end the same way.
    for (const auto& c : cases) {
        Restart();
        // The damage is done after the restart and before the manager is fetched, so no cached
        // value can mask it.
        c.damage();
        // The sink keeps its records from case to case, so the check compares with the count
        // before. The log is cleared instead and can be compared with 1.
        const size_t records = sink->Count("Custom_PrefsSave");
        f.log.Clear();
        LocalSaveManager& m = Manager();
        EXPECT_EQ(m.common_Language.GetValue(), -1) << c.name;
        ASSERT_EQ(sink->Count("Custom_PrefsSave"), records + 1) << c.name;
        const auto record = sink->records().back();
        // The record carries a single pair, "error" with a text that is not empty.
        ASSERT_EQ(record.content.size(), 1u);
        EXPECT_EQ(record.content[0].first, "error");
        EXPECT_FALSE(record.content[0].second.empty());
        EXPECT_EQ(f.log.CountContaining("初始化本地存储异常 key:common_Language error:"), 1u) << c.name;
        // The stored text stays until the next write replaces it.
        EXPECT_TRUE(PrefStore::Current().HasKey("common_Language"));
        m.common_Language.SetValue(4);
        Restart();
        EXPECT_EQ(Manager().common_Language.GetValue(), 4) << c.name;
        // Removes the repaired value so that the next case starts without one.
        PrefStore::Current().DeleteKey("common_Language");
    }
}

TEST_F(LocalSaveTest, AnUnreadableIntranetSwitchSendsNoRecord) {
    // A sender that, like the telemetry, reads the intranet switch before it sends.
    struct ReadingSink : LogPointSink {
        // Counts the calls, including nested ones made while an earlier send is still running.
        int sends = 0;
        void SendLogPoint(const std::string&, const Content&) override {
            if (++sends > 10) return;  // a chain would not end; stop it for the test
            // Without this reset the switch could be answered from memory. With it, each send
            // reads the damaged value again, and a report about that value would call the sender
            // once more, without end.
            DebugUtils::ResetForTests();
            (void)DebugUtils::IntranetMode();
        }
    };
    auto reading = std::make_shared<ReadingSink>();
    LogPointSink::Set(reading);
    PrefStore::Current().SetString("QAR_IntranetMode", "damaged");
    EXPECT_FALSE(DebugUtils::IntranetMode());
    // The failure may reach the log but not the sender, which breaks the circle at its start.
    EXPECT_EQ(reading->sends, 0);
    EXPECT_EQ(f.log.CountContaining("初始化本地存储异常 key:QAR_IntranetMode error:"), 1u);
}

TEST_F(LocalSaveTest, ScriptStoreKeepsTheFirstDefaultAndStoresUnregisteredKeys) {
    LocalSaveManager& m = Manager();
    m.InitLuaData("lua_a", "A");
    // A second default for the same key is ignored.
    m.InitLuaData("lua_a", "B");
    EXPECT_EQ(m.GetLuaData("lua_a"), "A");
    EXPECT_FALSE(PrefStore::Current().HasKey("lua_a"));

    // No InitLuaData call is needed first: an unknown key is taken in and stored.
    m.SetLuaData("lua_new", "stored");
    EXPECT_EQ(m.GetLuaData("lua_new"), "stored");
    Restart();
    LocalSaveManager& again = Manager();
    again.InitLuaData("lua_new", "other default");
    // A stored value wins over a default registered later.
    EXPECT_EQ(again.GetLuaData("lua_new"), "stored");

    f.log.Clear();
    // A key with neither default nor stored value gives empty text and an error line, not a
    // failure.
    EXPECT_EQ(again.GetLuaData("never"), "");
    EXPECT_TRUE(f.log.Contains(LogType::Error, "Lua层获取本地存储数据为空 key:never"));
}

TEST_F(LocalSaveTest, DebugSwitchesPersistAndTheDeviceNameIgnoresNone) {
    f.engine->device().deviceName = "Pixel Test";
    EXPECT_EQ(DebugUtils::DeviceName(), "Pixel Test");
    // The name came from the device, and asking for it did not store it.
    EXPECT_FALSE(PrefStore::Current().HasKey("QAR_DeviceName"));
    DebugUtils::SetDeviceName(std::nullopt);
    EXPECT_FALSE(PrefStore::Current().HasKey("QAR_DeviceName"));
    // Unlike nullopt, an empty text is a real value: it is stored and hides the device's own name,
    // also after the restart below.
    DebugUtils::SetDeviceName(std::string());
    EXPECT_EQ(DebugUtils::DeviceName(), "");
    DebugUtils::SetForceUpdateAsset(true);
    DebugUtils::SetForceUpdateAssetVersion("V1.2.3");
    DebugUtils::SetIntranetMode(true);
    Restart();
    EXPECT_EQ(DebugUtils::DeviceName(), "");
    // None leaves the stored name alone too, not just the default one.
    DebugUtils::SetDeviceName(std::nullopt);
    EXPECT_EQ(DebugUtils::DeviceName(), "");
    EXPECT_TRUE(DebugUtils::ForceUpdateAsset());
    EXPECT_EQ(DebugUtils::ForceUpdateAssetVersion(), "V1.2.3");
    EXPECT_TRUE(DebugUtils::IntranetMode());
}

TEST_F(LocalSaveTest, TheRegionComesFromTheConfigurationAndOnlyExactCnIsDomestic) {
    const auto folder = f.dir.path() / "streaming" / "Resources" / "ScriptableObjects";
    std::filesystem::create_directories(folder);
    const struct {
        const char* json;
        bool cn;
    } cases[] = {
        {R"({"localization": "cn"})", true},  {R"({"localization": "CN"})", false}, {R"({"localization": ""})", false},
        {R"({"localization": "en"})", false}, {R"({"other": 1})", false},           {"not json", false},
    };
    EXPECT_FALSE(DefineSymbols::IsCN());  // no configuration at all
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the flags are read. The file is rewritten for each case and nothing is reset in between,
        // so the answer must follow the file and not an earlier result.
        std::ofstream(folder / "AssetConfig.json", std::ios::trunc) << c.json;
        EXPECT_EQ(DefineSymbols::IsCN(), c.cn) << c.json;
        // IsHW is the exact opposite of IsCN, so a missing entry or a broken file counts as HW.
        EXPECT_EQ(DefineSymbols::IsHW(), !c.cn) << c.json;
    }
    // The build flags are compile-time constants; a wrong one stops the build instead of failing a
    // test.
    static_assert(DefineSymbols::IsAndroid() && DefineSymbols::IsMobile() && !DefineSymbols::LogEnabled());
}

TEST_F(LocalSaveTest, ScriptsUseTheTextStoreAndTheBuildFlags) {
    platform::script::ScriptEnv env;
    KDV::Lua::BindLocalSaveManager(env);
    KDV::Lua::BindDefineSymbols(env);
    // No AssetConfig.json exists in this test, which is why the script expects IsHW to be true.
    env.DoString(R"(
        local m = LocalSaveManager.Instance()
        m:Init()
        m:InitLuaData("lua_key", "first")
        m:InitLuaData("lua_key", "second")
        assert(m:GetLuaData("lua_key") == "first")
        m:SetLuaData("lua_other", "set from lua")
        assert(DefineSymbols.IsAndroid() == true)
        assert(DefineSymbols.IsHW() == true and DefineSymbols.IsCN() == false)
    )");
    // The script and the C++ side share one manager, so a value set from Lua is visible here.
    EXPECT_EQ(LocalSaveManager::Instance().GetLuaData("lua_other"), "set from lua");
}

TEST_F(LocalSaveTest, AStoreThatCannotOpenGivesDefaultsAndReportsIt) {
    const std::string good = f.engine->application().persistentDataPath;
    const auto bad = f.dir.path() / "bad";
    // A folder under the store's file name makes opening fail.
    std::filesystem::create_directories(bad / PrefStore::kFileName);  // a folder where the file belongs
    f.engine->application().persistentDataPath = bad.string();
    // The path has to be switched before this object is built. Its default of 9 differs from the
    // manager's 0 for the same key, so the result can only come from here.
    PrefsSave_Int level("common_CommanderLevel", 9);
    EXPECT_EQ(level.GetValue(), 9);
    EXPECT_EQ(sink->Count("Custom_PrefsSave"), 1u);
    EXPECT_EQ(f.log.CountContaining("初始化本地存储异常 key:common_CommanderLevel error:"), 1u);
    level.SetValue(10);  // refused by the store: logged, kept in memory
    EXPECT_EQ(level.GetValue(), 10);
    EXPECT_TRUE(f.log.Contains(LogType::Error, "common_CommanderLevel"));
    // The checks above are all EXPECT, which carry on after a failure, so the path is restored
    // before TearDown in either case.
    f.engine->application().persistentDataPath = good;
}
