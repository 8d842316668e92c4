/*
 * Checks the category caches as a group: load lists that mark assets, release by type, and the
 * full release. The Load cache holds lists of asset names; applying a list adds its names to the
 * cache that the list's own name points to, with the matching marks. The tests go through the
 * shared caches of AssetManager, so entries added in one step are seen by the next. A full release
 * empties caches at once but leaves the memory cleaning to the end of the frame.
 */
#include <gtest/gtest.h>

#include "AssetTestSupport.h"

using namespace KDV::Asset;
using platform::engine::LogType;

namespace {
class ManagerTest : public ::testing::Test, public kdvtest::AssetFixture {
protected:
    // A load list held by the Load cache under `name`.
    void PutList(const std::string& name, std::vector<std::string> names) {
        // Only the asset is filled in and nothing is loaded from the package, so lists made this
        // way add no live handles.
        auto data = std::make_shared<AA_Assets_Load::Data>();
        data->asset = std::make_shared<AssetLoadListScriptableObject>(name);
        data->asset->assetNames = std::move(names);
        AssetManager::Load().Add(name, data);
    }
    template <class C>
    static std::pair<bool, bool> Marks(C& cache, const std::string& name) {
        // Looks the name up in the map itself, which cannot add an entry. A missing entry and an
        // unmarked one both read as {false, false}, so tests that need the difference count the
        // names instead.
        auto it = cache.GetAssets().find(name);
        if (it == cache.GetAssets().end()) return {false, false};
        return {it->second->isPreload, it->second->isQuietLoad};
    }
};
}  // namespace

TEST_F(ManagerTest, ListNamesRouteToTheirCategoryCache) {
    struct Case {
        std::string list;
        std::function<std::pair<bool, bool>(const std::string&)> marks;
        std::pair<bool, bool> expected;
    };
    // The returned function keeps a reference to the cache, not a copy, so it sees marks set after
    // the table is built.
    auto in = [](auto& cache) { return [&cache](const std::string& n) { return Marks(cache, n); }; };
    // The list name carries both the marks and the category:
    // "Load/PreloadQuietLoadSpriteAtlas.asset" sets both marks in SpriteAtlas, and
    // "Load/QuietLoadAudio.asset" sets quiet-load alone in Audio.
    const Case cases[] = {
        {"Load/PreloadLua.asset", in(AssetManager::Lua()), {true, false}},
        {"Load/PreloadProto.asset", in(AssetManager::Proto()), {true, false}},
        {"Load/QuietLoadAudio.asset", in(AssetManager::Audio()), {false, true}},
        {"Load/PreloadQuietLoadSpriteAtlas.asset", in(AssetManager::SpriteAtlas()), {true, true}},
        {"Load/PreloadUI_Item.asset", in(AssetManager::UI_Item()), {true, false}},
        {"Load/PreloadUI_Panel.asset", in(AssetManager::UI_Panel()), {true, false}},
        {"Load/QuietLoadUI_Sprite.asset", in(AssetManager::UI_Sprite()), {false, true}},
        {"Load/PreloadPrefab.asset", in(AssetManager::Prefab()), {true, false}},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string asset = "asset" + std::to_string(i++);
        // Each case uses its own asset name, so a mark left by an earlier case cannot make a later
        // one pass. The empty second name must be skipped.
        PutList(c.list, {asset, ""});
        AssetManager::Load().SetAssetsPreload(c.list);
        EXPECT_EQ(c.marks(asset), c.expected) << c.list;
        EXPECT_EQ(c.marks(""), (std::pair<bool, bool>{false, false})) << c.list;
    }
    EXPECT_EQ(log.CountContaining("预加载项或静默加载项缺失"), 0u);
    // Json has a cache but no route from a list name, so the list is reported and its names are
    // not added.
    PutList("Load/PreloadJson.asset", {"Json/x.json"});
    AssetManager::Load().SetAssetsPreload("Load/PreloadJson.asset");
    EXPECT_TRUE(log.Contains(LogType::Warning, "预加载项或静默加载项缺失 Load/PreloadJson.asset"));
    EXPECT_EQ(AssetManager::Json().GetAssets().count("Json/x.json"), 0u);
    // Not a preload or quiet-load list, or not loaded yet: nothing.
    PutList("Load/Other.asset", {"o"});
    AssetManager::Load().SetAssetsPreload("Load/Other.asset");
    // This list was never put into the Load cache, so there are no names to apply.
    AssetManager::Load().SetAssetsPreload("Load/PreloadAudio.asset");
    EXPECT_EQ(AssetManager::Audio().GetAssets().count("o"), 0u);
}

TEST_F(ManagerTest, InitLoadMarksEveryListAndDownloadListsComeSorted) {
    // The synchronous load calls back before it returns, so InitLoad has finished when the marks
    // are read below.
    AssetLoader::LoadAsset<AssetLoadListScriptableObject>(
        AA_Assets_Load::loadFilePath,
        [](const std::string& name, auto list, auto handle) { AssetManager::Load().InitLoad(name, list, handle); });
    AA_Assets_Load& load = AssetManager::Load();
    // The root list marks itself first and then its names in file order, with DownloadB before
    // DownloadA. GetDownloadList picks the download lists out and sorts them.
    EXPECT_EQ(load.GetPreLoadAssetNames(),
              (std::vector<std::string>{"Load/Load.asset", "Load/PreloadLua.asset", "Load/QuietLoadAudio.asset",
                                        "Load/DownloadB.asset", "Load/DownloadA.asset"}));
    EXPECT_EQ(load.GetDownloadList(), (std::vector<std::string>{"Load/DownloadA.asset", "Load/DownloadB.asset"}));
    // Putting a new list under a loaded one gives the old handle back.
    EXPECT_EQ(package->LiveHandleCount(), 1);
    // Loads the same list again, which makes a second handle. Add puts the new data in place of
    // the old and releases the old handle, so the count is 1 again.
    AssetLoader::LoadAsset<AssetLoadListScriptableObject>("Load/Load.asset",
                                                          [](const std::string& name, auto list, auto handle) {
                                                              auto data = std::make_shared<AA_Assets_Load::Data>();
                                                              data->asset = list;
                                                              data->handle = handle;
                                                              AssetManager::Load().Add(name, data);
                                                          });
    EXPECT_EQ(package->LiveHandleCount(), 1);
    // The new data starts unmarked and Add does not carry the old marks over.
    EXPECT_FALSE(load.GetData("Load/Load.asset")->isPreload);
    // Remove takes the entry out without releasing, unlike ReleaseFromAssetName. The handle stays
    // live, and the cache no longer has an entry through which to release it.
    load.Remove("Load/Load.asset");  // keeps its handle
    EXPECT_EQ(package->LiveHandleCount(), 1);
}

TEST_F(ManagerTest, ReleaseTypeCoversItsCategoriesOnly) {
    AssetManager::Prefab().GetSync("UI/Panel/TestPanel.prefab");
    AssetManager::Audio().GetSync("Audio/Click.audio");
    AssetManager::ReleaseType(AssetType::Prefab, true);
    EXPECT_TRUE(log.Contains("【资源释放】Prefab 是否包含Preload、QuietLoad：True"));
    EXPECT_EQ(AssetManager::Prefab().GetAssets().size(), 1u);
    // The entry came from GetSync and has no mark, so it goes even though marked entries are
    // excluded.
    AssetManager::ReleaseType(AssetType::Audio, false);
    EXPECT_TRUE(AssetManager::Audio().GetAssets().empty());
    // A null handle is reported as an error and otherwise ignored.
    AssetManager::Release(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "【资源释放失败】不存在"));
}

TEST_F(ManagerTest, ReleaseAllEmptiesReleasableCachesAndCleansMemoryAtTheEndOfTheFrame) {
    int lookupClears = 0;
    int gcs = 0;
    // The two hooks only count here, which shows when the full release calls them.
    AssetManager::SetSpriteLookupClear([&] { ++lookupClears; });
    AssetManager::SetLuaFullGc([&] { ++gcs; });
    AssetManager::Prefab().GetSync("UI/Panel/TestPanel.prefab");
    AssetManager::SpriteAtlas().GetSync("Art/Main.spriteatlas");
    AssetManager::Lua().GetSync("Lua/Main.lua.txt");
    // Marked before loading, so that the entry survives the full release as a quiet-load one.
    AssetManager::Audio().Add("Audio/Click.audio", false, true);
    AssetManager::Audio().GetSync("Audio/Click.audio");
    // The reference watches the object without keeping it alive, so it turns false once the object
    // is unloaded.
    platform::engine::Ref<platform::engine::AssetObject> prefab(
        AssetManager::Prefab().GetSync("UI/Panel/TestPanel.prefab").get());
    AssetManager::ReleaseAll();
    EXPECT_TRUE(AssetManager::Prefab().GetAssets().empty());  // at once
    // Cleaning is put off to the end of the frame, so its log line must be absent until Step runs.
    EXPECT_FALSE(log.Contains("【清理内存】"));
    Step();
    EXPECT_TRUE(log.Contains("【清理内存】"));
    EXPECT_EQ(gcs, 1);
    EXPECT_FALSE(prefab);                                           // nothing held it: unloaded
    EXPECT_EQ(AssetManager::SpriteAtlas().GetAssets().size(), 1u);  // kept by default
    EXPECT_EQ(AssetManager::Lua().GetAssets().size(), 1u);          // never released
    EXPECT_EQ(AssetManager::Audio().GetAssets().size(), 1u);        // quiet-load entry
    // The sprite lookup is cleared only along with the atlases. They were kept in this round, so
    // the hook has not run; it runs once after the switch is turned off.
    EXPECT_EQ(lookupClears, 0);
    AssetManager::dontReleaseSpriteAtlas = false;
    AssetManager::ReleaseAll();
    Step();
    EXPECT_TRUE(AssetManager::SpriteAtlas().GetAssets().empty());
    EXPECT_EQ(lookupClears, 1);
    // Called directly, this logs inside the call and needs no Step.
    AssetManager::UnloadUnusedAssets();
    EXPECT_TRUE(log.Contains("【UnloadUnusedAssets】"));
}
