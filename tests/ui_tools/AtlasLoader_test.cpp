// The atlas loader over a real package of sprite atlases, with the asset process's begin
// event sent as the process sends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "assets/AssetConfigScriptableObject.h"
#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/patch/PatchManager.h"
#include "assets/patch/PatchType.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/DontDestroy.h"
#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/SpriteAtlasManager.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/assets/AtlasLoader.h"

using KDV::Asset::AssetProcessType;
using KDV::UI::AtlasLoader;
using platform::bundles::SpriteAtlas;
using platform::bundles::SpriteAtlasManager;

namespace {

// When BuildDir gives only ".", the root is worked out from the running executable: the first
// parent_path drops the file name and the next two climb two folders, so <build>/a/b/test gives
// <build>. The test binary must therefore stay two folders below the build root for this fallback
// to find the fixtures.
std::filesystem::path PackedAtlases() {
    std::filesystem::path build = kdvtest::BuildDir();
    if (build == ".") build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "UT1";
}

// These holders are process-wide, so the fixture clears them both before it builds anything and
// when it ends. Without that, a cached atlas, a patch type or an event listener from one test
// would change the next.
void ResetStatics() {
    KDV::Asset::AssetManager::ResetForTests();
    KDV::Asset::PatchReadyQuery::Set(nullptr);
    KDV::Asset::PatchManager::ResetForTests();
    KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
    LocalSaveManager::ResetForTests();
    GameGlobal::ResetForTests();
    CSEventManager::ResetForTest();
}

// fx is declared first because the constructor body needs a running engine, and members go in
// reverse order, so the engine is still there while the destructor body closes the package and the
// bundle system.
struct AtlasLoaderTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    AtlasLoader* loader = nullptr;
    // What each request's callback received, by the name it asked for ("" for none).
    std::vector<std::pair<std::string, std::string>> answers;

    AtlasLoaderTest() {
        namespace fs = std::filesystem;
        ResetStatics();
        const fs::path buildin = fx.engine->application().streamingAssetsPath;
        // The bundles have to be in place before the package is initialized with this folder as
        // its buildinRoot. overwrite_existing keeps the copy from throwing when a file of the same
        // name is already there.
        fs::copy(PackedAtlases() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("UT1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = (fs::path(fx.engine->application().persistentDataPath) / "Bundles" / "UT1").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        // The fatal ASSERT macros cannot be used in a constructor, so a failure is thrown instead
        // and ends the test with the package's own error text.
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);
        auto* globalObj = platform::engine::SceneObject::Create("GameGlobal");
        globalObj->AddComponent<DontDestroy>();
        globalObj->AddComponent<GameGlobal>();
        loader = platform::engine::SceneObject::Create("AtlasLoader")->AddComponent<AtlasLoader>();
        fx.Step();  // first frame: subscribed
    }
    // The statics are cleared first, while the package and the engine still exist. The fixture
    // then gives up its own package reference before the bundle system is destroyed.
    ~AtlasLoaderTest() override {
        ResetStatics();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
        platform::engine::PrefStore::CloseCurrentForTests();
    }

    // A test calls this before it sends PreLoad. ResetStatics puts the null config back, so the
    // choice lasts for one test.
    static void UsePatchType(KDV::Asset::PatchType type) {
        auto config = std::make_shared<KDV::Asset::AssetConfigScriptableObject>();
        config->patchType = static_cast<int>(type);
        KDV::Asset::AssetHelper::SetAssetConfigForTests(config);
    }
    // The engine asks for an atlas; the callback notes what it got under `tag`.
    bool Request(const std::string& atlasName, const std::string& tag) {
        // The callback captures this, so it must not run after the fixture is gone. A null atlas
        // is noted as an empty string, which keeps "answered with nothing" apart from "not
        // answered yet", where no entry is added. The result tells whether a loader was listening.
        return SpriteAtlasManager::Instance().RequestAtlas(atlasName, [this, tag](std::shared_ptr<SpriteAtlas> atlas) {
            answers.emplace_back(tag, atlas ? std::to_string(atlas->spriteCount()) + " sprites" : "");
        });
    }
    // The tests read the answers straight after this call, so they rely on Dispatch running its
    // handlers before it returns.
    static void Begin(AssetProcessType state) { CSEventManager::Dispatch(CSEventType::OnAssetProcessBegin, state); }
    using Answers = std::vector<std::pair<std::string, std::string>>;
};

}  // namespace

// Three requests for two names leave two held entries, and the callback tagged items-second is not
// called at all. The answers follow the order of asking: Items comes before Icons, which a
// container sorted by name would turn round.
TEST_F(AtlasLoaderTest, RequestsBeforePreloadAreHeldAndAnsweredInOrderOncePerName) {
    EXPECT_TRUE(Request("Items", "items-first"));
    EXPECT_TRUE(Request("Icons", "icons"));
    EXPECT_TRUE(Request("Items", "items-second"));  // the first request of a name wins
    ASSERT_EQ(loader->needRequestAtlases.size(), 2u);
    // These states must leave the held requests alone, since PreLoad is the one that opens the
    // loader.
    for (AssetProcessType state :
         {AssetProcessType::InitAssetPackage, AssetProcessType::Download, AssetProcessType::QuietLoad})
        Begin(state);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(loader->canRequestAtlas);

    Begin(AssetProcessType::PreLoad);
    EXPECT_EQ(answers, (Answers{{"items-first", "2 sprites"}, {"icons", "1 sprites"}}));
    EXPECT_TRUE(loader->canRequestAtlas);
    EXPECT_TRUE(loader->needRequestAtlases.empty());
    // The cache key is the full asset name made from the loader's format, not the bare name the
    // engine asked for.
    EXPECT_EQ(KDV::Asset::AssetManager::SpriteAtlas().GetAssets().count("SpriteAtlas/Items.spriteatlas"), 1u);
}

// Once PreLoad has begun nothing is held back: each callback has run by the time Request returns.
// A name with no atlas still gets its callback, with null, so the asker is not left waiting.
TEST_F(AtlasLoaderTest, AfterPreloadRequestsAreAnsweredAtOnceAndAMissingAtlasGivesNone) {
    Begin(AssetProcessType::PreLoad);
    Request("Icons", "icons");
    EXPECT_EQ(answers, (Answers{{"icons", "1 sprites"}}));
    Request("Nope", "nope");
    EXPECT_EQ(answers.back(), (std::pair<std::string, std::string>{"nope", ""}));
    Request("Icons", "again");  // cached
    EXPECT_EQ(answers.back(), (std::pair<std::string, std::string>{"again", "1 sprites"}));
}

// With this patch type PreLoad merely starts the load, so the held request is answered in a later
// frame and not inside Begin.
TEST_F(AtlasLoaderTest, WithoutTheAtlasCategoryTheCacheLoadsAsynchronously) {
    UsePatchType(KDV::Asset::PatchType::Micro);
    Request("Items", "items");
    Begin(AssetProcessType::PreLoad);
    EXPECT_TRUE(answers.empty());  // loading
    // The loop ends at the first answer. The cap of 120 frames turns a load that does not finish
    // into a failed comparison instead of a hang.
    for (int i = 0; i < 120 && answers.empty(); ++i) fx.Step();
    EXPECT_EQ(answers, (Answers{{"items", "2 sprites"}}));
}

TEST_F(AtlasLoaderTest, ANameFormatOfItsOwnIsUsedAndADestroyedLoaderStopsListening) {
    EXPECT_EQ(loader->atlasAssetNameFormat, "SpriteAtlas/{0}.spriteatlas");
    loader->atlasAssetNameFormat = "{0}/{0}.spriteatlas";  // every slot is filled
    Begin(AssetProcessType::PreLoad);
    Request("SpriteAtlas", "odd");
    // Both slots take the requested name, so "{0}/{0}.spriteatlas" with SpriteAtlas gives this
    // key. The check is on the key alone; what the callback received is dropped by the clear
    // below.
    EXPECT_EQ(KDV::Asset::AssetManager::SpriteAtlas().GetAssets().count("SpriteAtlas/SpriteAtlas.spriteatlas"), 1u);
    answers.clear();
    platform::engine::SceneObject::Destroy(loader->sceneObject());
    // Destroy is followed by a frame so that the object is really gone before the listeners are
    // counted.
    fx.Step();
    EXPECT_EQ(SpriteAtlasManager::Instance().atlasRequestedListenerCount(), 0);
    EXPECT_FALSE(Request("Items", "items"));
    EXPECT_FALSE(CSEventManager::HasListeners(CSEventType::OnAssetProcessBegin));
    EXPECT_TRUE(answers.empty());

    // Gone before its first frame: nothing to take back, and nothing complains.
    auto* early = platform::engine::SceneObject::Create("Early")->AddComponent<AtlasLoader>();
    // No Step has run since this loader was created, so it is destroyed without having subscribed.
    // Its teardown must not try to remove a listener that was not added, which would show in the
    // log.
    platform::engine::SceneObject::DestroyImmediate(early->sceneObject());
    EXPECT_FALSE(fx.log.Contains("Attempting to remove"));
}
