/*
 * Exercises the caches that keep loaded assets by name, with their handles and their preload and
 * quiet-load marks. Asynchronous loads finish only as Step advances frames, so tests look at the
 * state before and after stepping. The package's LiveHandleCount serves as the leak check: it must
 * fall back to zero once the entries are released. The first tests use a local text cache; the
 * later ones take the shared caches from AssetManager for JSON tables, prefab copies and Lua
 * scripts.
 */
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "lua/ILuaScriptCache.h"
#include "lua/MD5Helper.h"
#include "platform/engine/Settings.h"
#include "platform/engine/io/ScriptCipher.h"
#include "platform/engine/scene/SceneObject.h"

using namespace KDV::Asset;
using platform::engine::LogType;
using platform::engine::TextAsset;

namespace {
class CacheTest : public ::testing::Test, public kdvtest::AssetFixture {};
}  // namespace

TEST_F(CacheTest, GetAnswersAPresentAssetInsideTheCallAndLoadsAnAbsentOneLater) {
    AA_Assets_TextAsset cache;
    std::shared_ptr<TextAsset> got;
    int calls = 0;
    cache.Get("Text/Hello.txt", [&](std::shared_ptr<TextAsset> a) { got = a, ++calls; });
    EXPECT_EQ(calls, 0);
    Step(3);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text(), "hello bundles");
    cache.Get("Text/Hello.txt", [&](std::shared_ptr<TextAsset> a) {
        EXPECT_EQ(a, got);
        ++calls;
    });
    // No Step lies between the second Get and this check, so the count of 2 proves that a cached
    // asset is answered inside the call.
    EXPECT_EQ(calls, 2);
    // A failed load still calls back, with a null asset, so a caller waiting for the answer is not
    // left hanging.
    cache.Get("Missing/x.txt", [&](std::shared_ptr<TextAsset> a) {
        EXPECT_FALSE(a);
        ++calls;
    });
    Step(3);
    EXPECT_EQ(calls, 3);
}

// Neither Get finds an asset yet, so two loads run for one name. The entry can hold one handle,
// and the other must be given back, or the count below would be 2.
TEST_F(CacheTest, TwoGetsBeforeCompletionBothCallBackAndTheEarlierHandleIsReleased) {
    AA_Assets_TextAsset cache;
    int calls = 0;
    cache.Get("Text/Hello.txt", [&](auto) { ++calls; });
    cache.Get("Text/Hello.txt", [&](auto) { ++calls; });
    Step(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(package->LiveHandleCount(), 1);
    // Guards against giving back the wrong one of the two: the handle left in the entry must still
    // be usable.
    EXPECT_TRUE(cache.GetData("Text/Hello.txt")->handle->IsValid());
    cache.ReleaseAll(true);
    EXPECT_EQ(package->LiveHandleCount(), 0);
}

// Releasing an entry does not cancel its load. When the load completes the entry is created again,
// but the marks given by Add went with the old one, so both read false.
TEST_F(CacheTest, AnEntryReleasedDuringItsLoadComesBackUnmarked) {
    AA_Assets_TextAsset cache;
    cache.Add("Text/Hello.txt", true, true);
    cache.Get("Text/Hello.txt");
    // The true is needed because the entry is marked; with false the cache refuses to release it.
    cache.ReleaseFromAssetName("Text/Hello.txt", true);
    EXPECT_EQ(cache.GetAssets().count("Text/Hello.txt"), 0u);
    Step(3);
    auto entry = cache.GetAssets().at("Text/Hello.txt");
    EXPECT_TRUE(entry->HasAsset());
    EXPECT_FALSE(entry->isPreload);
    EXPECT_FALSE(entry->isQuietLoad);
}

TEST_F(CacheTest, GetSyncLoadsOnceAndAFailedLoadKeepsItsHandleForRelease) {
    AA_Assets_TextAsset cache;
    auto a = cache.GetSync("Text/Hello.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.GetSync("Text/Hello.txt"), a);
    EXPECT_EQ(package->LiveHandleCount(), 1);
    EXPECT_FALSE(cache.GetSync("Missing/x.txt"));
    EXPECT_TRUE(cache.GetData("Missing/x.txt")->handle);
    // Asking again does not lose the first failed handle (it is given back first).
    EXPECT_FALSE(cache.GetSync("Missing/x.txt"));
    // Three loads reached the package but two handles are live: one for the text, and one for the
    // missing name, whose second attempt replaced the first.
    EXPECT_EQ(package->LiveHandleCount(), 2);
    // false is enough here, as GetSync alone sets no marks.
    cache.ReleaseFromAssetName("Missing/x.txt", false);
    cache.ReleaseFromAssetName("Text/Hello.txt", false);
    EXPECT_EQ(package->LiveHandleCount(), 0);
    EXPECT_TRUE(cache.GetAssets().empty());
}

TEST_F(CacheTest, GetSmartIsSynchronousOnceTheSubPackageIsThere) {
    AA_Assets_TextAsset cache;
    int calls = 0;
    cache.GetSmart("Text/Hello.txt", [&](auto a) {
        EXPECT_TRUE(a);
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    PatchReadyQuery::Set([] { return true; });
    // Another name than the first, so the answer inside the call cannot come from an asset already
    // cached. The first load is still under way; it brings calls from 1 to 2 once frames run.
    cache.GetSmart("Text/Big4K.txt", [&](auto a) {
        EXPECT_TRUE(a);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(CacheTest, ReleaseRulesForMarksAndMissingHandles) {
    AA_Assets_TextAsset cache;
    cache.ReleaseFromAssetName("Nope", false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "没有该资源，无需释放 Nope"));
    // Add only records the marks and loads nothing, so this entry has no handle. The forced
    // release below therefore warns about the empty handle but removes the entry all the same.
    cache.Add("Pre", true, false);
    cache.ReleaseFromAssetName("Pre", false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "预加载或静默加载资源，无需释放 Pre"));
    EXPECT_EQ(cache.GetAssets().count("Pre"), 1u);
    cache.ReleaseFromAssetName("Pre", true);
    EXPECT_EQ(cache.GetAssets().count("Pre"), 0u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "资源释放失败 handle为空 Pre"));
    // The asset log switch silences the cache's own warnings, not the engine's.
    ConfigData::AssetLogEnabled = false;
    // Earlier warnings are dropped so that the zero below speaks for the next call alone.
    log.Clear();
    cache.ReleaseFromAssetName("Nope", false);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

TEST_F(CacheTest, ReleaseAllKeepsMarkedEntriesUnlessTold) {
    AA_Assets_TextAsset cache;
    cache.Add("Text/Hello.txt", true, false);
    cache.Add("Text/Big4K.txt", false, true);
    cache.GetSync("Text/Hello.txt");
    cache.GetSync("Lua/Main.lua.txt");
    cache.GetData("Plain");
    // Two marked entries stay: the preload text with its handle and the quiet-load one that was
    // never loaded. That gives 2 entries but 1 live handle. It also shows that GetSync fills a
    // marked entry without clearing its mark.
    cache.ReleaseAll(false);
    EXPECT_EQ(cache.GetAssets().size(), 2u);
    EXPECT_EQ(package->LiveHandleCount(), 1);
    cache.ReleaseAll(true);
    EXPECT_TRUE(cache.GetAssets().empty());
    EXPECT_EQ(package->LiveHandleCount(), 0);
}

// The first answer, 0, is not held, but the 3 taken next is, and adding "d" does not change it.
// The name list is worked out afresh and has four names, in the order they were added.
TEST_F(CacheTest, PreloadCountIsTakenOnceAndMarksAreOverwritten) {
    AA_Assets_TextAsset cache;
    EXPECT_EQ(cache.GetPreLoadCount(), 0);
    for (const char* n : {"c", "a", "b"}) cache.Add(n, true, false);
    EXPECT_EQ(cache.GetPreLoadCount(), 3);
    cache.Add("d", true, false);
    EXPECT_EQ(cache.GetPreLoadCount(), 3);
    EXPECT_EQ(cache.GetPreLoadAssetNames(), (std::vector<std::string>{"c", "a", "b", "d"}));
    // Add replaces both marks instead of merging them, so "a" leaves the preload list as it joins
    // the quiet-load one.
    cache.Add("a", false, true);
    EXPECT_EQ(cache.GetQuietLoadAssetNames(), std::vector<std::string>{"a"});
    EXPECT_EQ(cache.GetPreLoadAssetNames(), (std::vector<std::string>{"c", "b", "d"}));
}

TEST_F(CacheTest, JsonCacheHoldsTheRegistryTablesAndLanguageFiles) {
    AA_Assets_Json& json = AssetManager::Json();
    EXPECT_EQ(json.GetPreLoadAssetNames(),
              (std::vector<std::string>{"Json/Language.json", "Json/SoundConfig.json", "Json/CRSoundConfig.json",
                                        "Json/FormationSkill.json", "Json/SlgHeroSkill.json"}));
    // Compares pointers: the entry refers to the shared table itself, so data set through the
    // entry shows up in JsonDataManager, as the length check at the end relies on.
    EXPECT_EQ(json.GetData("Json/Language.json")->jsonData, JsonDataManager::LanguageData);
    // Each name becomes "Json/<name>.json". The empty name is skipped and the repeated one counts
    // once, so 5 registry entries plus 2 give 7.
    json.AddLangAssetPath({"Translate_1", "", "Translate_1", "Translate_2"});
    EXPECT_EQ(json.GetAssets().size(), 7u);
    EXPECT_EQ(json.GetData("Json/Translate_2.json")->jsonData, JsonDataManager::TranslateData);
    EXPECT_TRUE(json.GetData("Json/Translate_2.json")->isPreload);
    // The text read through the cache fills the table.
    auto text = json.GetSync("Json/Language.json");
    ASSERT_TRUE(text);
    json.GetData("Json/Language.json")->jsonData->SetData(*text);
    EXPECT_EQ(JsonDataManager::LanguageData->GetLength(), 2);
}

// Both ways of making an instance must give a separate copy named after the template, without
// folder or extension: "UI/Panel/TestPanel.prefab" gives "TestPanel".
TEST_F(CacheTest, TemplateCopiesBearTheTemplateName) {
    AA_Assets_GameObject& panels = AssetManager::UI_Panel();
    platform::engine::SceneObject* async = nullptr;
    panels.GetInstance("UI/Panel/TestPanel.prefab", [&](platform::engine::SceneObject* o) { async = o; });
    Step(3);
    ASSERT_TRUE(async);
    EXPECT_EQ(async->name(), "TestPanel");
    auto* sync = panels.GetInstanceSync("UI/Panel/TestPanel.prefab");
    ASSERT_TRUE(sync);
    EXPECT_NE(sync, async);
    EXPECT_EQ(sync->name(), "TestPanel");
    panels.ReleaseAll(true);
    EXPECT_FALSE(sync->IsDestroyed());  // copies are not the cache's
    bool called = false;
    // Unlike Get, which calls back with null, GetInstance does not call back at all when the
    // template is missing. The synchronous form returns null.
    panels.GetInstance("UI/Panel/Missing.prefab", [&](auto*) { called = true; });
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(panels.GetInstanceSync("UI/Panel/Missing.prefab"), nullptr);
}

TEST_F(CacheTest, TheScriptLoaderSeesTheLuaCache) {
    AssetManager::Setup();
    auto* scripts = KDV::Lua::GetLuaScriptCache();
    ASSERT_TRUE(scripts);
    const std::string name = "Lua/Main.lua.txt";
    const std::string plain = "function LuaStart() return \"started\" end\n";
    EXPECT_EQ(AssetManager::Lua().GetSync(name)->text().find("LuaStart"), std::string::npos);  // still encrypted
    // Drops the entry that holds the encrypted text, so that PlainText below starts from a fresh
    // load.
    AssetManager::Lua().ReleaseFromAssetName(name, true);

    ConfigData::UseEncryptedLua = false;  // plain scripts stay in the cache
    // With encryption switched off the entry stays, and its asset now carries the opened text, as
    // the next check shows.
    EXPECT_EQ(scripts->PlainText(name), plain);
    EXPECT_EQ(AssetManager::Lua().GetData(name)->asset->text(), plain);
    EXPECT_EQ(scripts->AssetNames(), std::vector<std::string>{name});
    EXPECT_EQ(package->LiveHandleCount(), 1);    // the entry kept its handle
    EXPECT_EQ(scripts->PlainText(name), plain);  // the kept plain entry is not opened again

    ConfigData::UseEncryptedLua = true;
    // The entry left over from plain mode is used and then released, so the name list and the
    // handle count both end empty.
    EXPECT_EQ(scripts->PlainText(name), plain);
    EXPECT_TRUE(scripts->AssetNames().empty());
    EXPECT_EQ(package->LiveHandleCount(), 0);
    EXPECT_EQ(scripts->PlainText(name), plain);  // loaded and opened afresh
    EXPECT_EQ(package->LiveHandleCount(), 0);

    // The failed load leaves nothing behind here, whereas GetSync on a cache keeps the failed
    // entry and its handle until it is released.
    EXPECT_FALSE(scripts->PlainText("Lua/Missing.lua.txt"));
    EXPECT_TRUE(scripts->AssetNames().empty());
    EXPECT_EQ(package->LiveHandleCount(), 0);
}

// The entry must be released on the way out of an exception too, or the unopened text and its
// handle would stay in the Lua cache.
TEST_F(CacheTest, AScriptThatDoesNotOpenLeavesNoEntryBehind) {
    AssetManager::Setup();
    auto* scripts = KDV::Lua::GetLuaScriptCache();
    ASSERT_TRUE(scripts);
    ConfigData::UseEncryptedLua = true;
    // Another key than the one the package was sealed with.
    setenv(platform::engine::ScriptCipher::KeySetting, "0123456789abcdef0123456789abcdeX", 1);
    platform::engine::Settings::Reload();
    EXPECT_THROW(scripts->PlainText("Lua/Main.lua.txt"), MD5Helper::DecryptError);
    // The variable belongs to the whole process, so it is removed and the settings are read again
    // before the last check, which needs the right key. Without this, later tests would run with
    // the wrong one.
    unsetenv(platform::engine::ScriptCipher::KeySetting);
    platform::engine::Settings::Reload();
    EXPECT_TRUE(scripts->AssetNames().empty());
    EXPECT_EQ(package->LiveHandleCount(), 0);
    // rfind with position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(scripts->PlainText("Lua/Main.lua.txt")->rfind("function LuaStart()", 0), 0u);  // opens again
}
