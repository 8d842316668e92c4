// Script access to the core services, with real Lua and the real preference file.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/CoreBindings_lua.h"
#include "core/DebugUtils.h"
#include "core/MD5Utils.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/JsonDataManager.h"
#include "core/timers/DynamicFrameRate.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/script/ScriptEnv.h"

using platform::engine::PrefStore;

namespace {
// Gives each test a new Lua environment with the core bindings, on top of managers that were just
// reset. Lua and C++ work on the same managers, so a test can write on one side and check on the
// other.
class CoreBindingsTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    std::unique_ptr<platform::script::ScriptEnv> env;
    void SetUp() override {
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        JsonDataManager::ResetForTests();
        env = std::make_unique<platform::script::ScriptEnv>();
        KDV::Lua::RegisterCoreBindings(*env);
    }
    void TearDown() override {
        // The environment goes first, so no script value outlives the managers it was taken from.
        env.reset();
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        JsonDataManager::ResetForTests();
        PrefStore::CloseCurrentForTests();
    }
    // As after a restart of the application: fresh managers, the store read from its file.
    void Restart() {
        // The old environment takes its Lua variables with it, so a value found afterwards must
        // have come from the preference file.
        env.reset();
        LocalSaveManager::ResetForTests();
        // Reopening drops what the store holds in memory. Without it, a value that never reached
        // the file could still be read back.
        PrefStore::Current().ReopenForTests();
        env = std::make_unique<platform::script::ScriptEnv>();
        KDV::Lua::RegisterCoreBindings(*env);
    }
};

// The second row leaves out fontSizeRate and systemLanguageType, which a row may do. Its id is 2
// but its index is 1, so the two lookups cannot be mixed up unnoticed.
constexpr const char* kLanguages = R"({"datas":[
    {"id":1,"displayName":"English","fontSizeRate":1.5,"systemLanguageType":[10,11],"localization":"en"},
    {"id":2,"displayName":"中文","localization":"cn"}]})";
}  // namespace

TEST_F(CoreBindingsTest, NamedPreferencesAreWrittenFromLuaAndReadBackAfterARestart) {
    // The defaults are read before anything is written: -1 for the language and true for the
    // dynamic frame. The values written afterwards cover a number, a flag and a text.
    env->DoString(R"(
        local m = LocalSaveManager.Instance()
        m:Init()
        assert(m.common_Language:GetValue() == -1)
        assert(m.common_DynamicFrame:GetValue() == true)
        assert(m.common_PatchAlready.key == "common_PatchAlready102")
        m.common_FrameLevel:SetValue(3)
        m.common_Music:SetValue(false)
        m.common_Version:SetValue("1.2.3")
    )");
    // The C++ side sees the number at once, before any restart. In the check after this one,
    // value_or falls back to the plain text itself, so a key missing from the store fails just
    // like an unencrypted one.
    EXPECT_EQ(LocalSaveManager::Instance().common_FrameLevel.GetValue(), 3);
    // Stored encrypted: the plain value is nowhere in the file's text for that key.
    EXPECT_NE(PrefStore::Current().GetString("common_Version").value_or("1.2.3"), "1.2.3");
    Restart();
    // Init has to run again, since the managers are new. The quality level was not written before
    // the restart, so it shows that an unset preference still gives its default.
    env->DoString(R"(
        local m = LocalSaveManager.Instance()
        m:Init()
        assert(m.common_FrameLevel:GetValue() == 3, "frame level")
        assert(m.common_Music:GetValue() == false, "music")
        assert(m.common_Version:GetValue() == "1.2.3", "version")
        assert(m.common_QualityLevel:GetValue() == 0, "never set: default")
    )");
}

TEST_F(CoreBindingsTest, ScriptsLookRowsUpAndReplaceATable) {
    // The table is filled from C++ and read from Lua, which shows that both sides share one table.
    JsonDataManager::LanguageData->SetDataText(kLanguages);
    // Table positions count from 0 as in C++, while the list inside a row counts from 1 as in Lua.
    // A lookup that finds nothing gives nil. The calls meant to fail are wrapped in pcall, so the
    // script goes on and can check that the rows are still there. A table slot refuses nil but
    // takes another table of the same kind.
    env->DoString(R"(
        local t = JsonDataManager.LanguageData
        assert(t:GetLength() == 2)
        local row = t:GetDataFromId(1)
        assert(row.displayName == "English" and row.localization == "en")
        assert(math.abs(row.fontSizeRate - 1.5) < 1e-6)
        assert(row.systemLanguageType[1] == 10 and row.systemLanguageType[2] == 11)
        assert(t:GetDataFromIndex(1).id == 2)
        assert(t:GetDataFromId(99) == nil and t:GetDataFromIndex(2) == nil and t:GetDataFromIndex(-1) == nil)
        -- a row is a copy: changing it leaves the table alone
        row.displayName = "changed"
        assert(t:GetDataFromId(1).displayName == "English")
        -- a bad text fails loudly and the table keeps its rows
        assert(not pcall(function() t:SetDataText("{not json") end))
        assert(t:GetLength() == 2)
        t:SetDataText('{"datas":[{"id":5,"displayName":"Five"}]}')
        assert(t:GetLength() == 1 and t:GetDataFromId(5).displayName == "Five")
        local tr = JsonDataManager.TranslateData
        tr:SetDataText('{"datas":[{"id":"k1","en":"Hello","zh_cn":"你好"}]}')
        assert(tr:GetDataFromId("k1").zh_cn == "你好")
        assert(not pcall(function() JsonDataManager.LanguageData = nil end))
        JsonDataManager.CRSoundConfigData = JsonDataManager.SoundConfigData
    )");
    // One row is left, because the script's second SetDataText replaced both languages.
    EXPECT_EQ(JsonDataManager::LanguageData->GetLength(), 1);
    // Assigning in Lua shares the table and does not copy it, so both names now lead to the same
    // object.
    EXPECT_EQ(JsonDataManager::CRSoundConfigData, JsonDataManager::SoundConfigData);
    EXPECT_EQ(JsonDataManager::TranslateData->GetDataFromId("k1")->en, "Hello");
}

TEST_F(CoreBindingsTest, HelpersAndTheFrameRateGovernor) {
    // A wide character counts as two: "ab中" is 1 + 1 + 2 = 4. Trimming "ab中d" to 3 stops before
    // that character, and the d after it is not used to fill the gap. The time must exceed
    // 1500000000000, which a count in whole seconds would not reach, so it is in milliseconds.
    // Instance is read here as a field, without a call, unlike that of LocalSaveManager.
    env->DoString(R"(
        assert(MD5Utils.Encrypt("abc") == "900150983CD24FB0D6963F7D28E17F72")
        assert(StringUtils.GetTextLength("ab中") == 4)
        assert(StringUtils.Trim("ab中d", 3) == "ab")
        assert(StringUtils.GetTextLength(nil) == 0)
        local sb = StringUtils.GetStringBuilder(16)
        sb:Append("x"); sb:Append("y")
        assert(sb:ToString() == "xy")
        assert(TimeUtil.CurrentTime() > 1500000000000)
        TimeUtil.SetTimeScale(0.5)
        local d = DynamicFrameRate.Instance
        d:SetOriginalFrame(40)
        d:SetActive(false)
        assert(d.originalFrameRate == 40 and d.isActive == false)
    )");
    EXPECT_FLOAT_EQ(f.engine->time().timeScale, 0.5f);
    // With the governor switched off, the engine runs at the original rate set by the script.
    EXPECT_EQ(f.engine->application().targetFrameRate, 40);
    ASSERT_TRUE(DynamicFrameRate::Instance());
}
