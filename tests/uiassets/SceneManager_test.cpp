/*
 * Tests scene loading through SceneManager and the one-by-one template loading of
 * SceneAssetLoader. Data builds a request whose callbacks write into a Calls record along with the
 * frame number, and the tests step frames until the finish shows up there. The current scene name
 * may change only when a load finishes, so it is compared before, during and after loads.
 * SceneAssetLoaderTest reuses the fixture, adds a loader object and checks its children, its load
 * index and the number of live asset handles.
 */
#include "UiAssetFixture.h"

#include "assets/SceneAssetLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Transform.h"

using KDV::Scene::LoadSceneData;
using KDV::Scene::SceneManager;
using platform::engine::SceneObject;

namespace {

struct SceneTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    kdvtest::UiAssetWorld world{fx};
    void TearDown() override {
        if (HasFailure()) world.DumpLog();
    }

    // `progress` and `progressFrames` grow together, so equal indexes belong to the same report.
    // `finishFrame` stays -1 until a finish comes.
    struct Calls {
        std::vector<float> progress;
        std::vector<int> progressFrames;
        int finishes = 0;
        int finishFrame = -1;
    };
    // The callbacks hold `calls` by reference, so the record has to live as long as the load can
    // still report.
    LoadSceneData Data(const std::string& name, Calls& calls) {
        LoadSceneData data;
        data.assetName = name;
        data.progressCallback = Delegate<float>::FromCallable([&calls, this](float p) {
            calls.progress.push_back(p);
            calls.progressFrames.push_back(Frame());
        });
        data.finishCallback = Delegate<>::FromCallable([&calls, this] {
            ++calls.finishes;
            calls.finishFrame = Frame();
        });
        return data;
    }
    int Frame() const { return static_cast<int>(platform::engine::Time::frameCount()); }
    std::string ActiveScene() const {
        auto* scene = fx.engine->activeScene();
        return scene ? scene->name() : "";
    }
    // The condition is tested before each step, so one that already holds costs no frame. Running
    // out of frames is not a failure here; the caller has to check the result afterwards.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 20) {
        for (int i = 0; i < maxFrames && !done(); ++i) fx.Step();
    }
};

TEST(SceneNameCut, LastPartUpToItsFirstDot) {
    // The folders go first, then everything from the first dot on. "A/B/C/World.unity.scene" loses
    // both endings and gives "World", where a cut at the last dot would leave "World.unity". A
    // name without a dot stays whole, and a path that ends in a slash gives an empty name.
    const std::vector<std::pair<std::string, std::string>> table{
        {"Scene/Login.scene", "Login"},       {"Arena.scene", "Arena"}, {"Scene/a.b.scene", "a"},
        {"A/B/C/World.unity.scene", "World"}, {"NoDot", "NoDot"},       {"Scene/", ""}};
    for (const auto& [asset, scene] : table) EXPECT_EQ(SceneManager::GetSceneName(asset), scene) << asset;
}

TEST_F(SceneTest, ProgressOncePerFrameAndTheNameOnlyAtTheFinish) {
    Calls calls;
    const int started = Frame();
    SceneManager::Instance().LoadScene(Data("Scene/Login.scene", calls));
    // LoadScene returns before anything is reported: progress, finish and the current name all
    // wait for later frames.
    EXPECT_TRUE(calls.progress.empty());
    EXPECT_EQ(calls.finishes, 0);
    EXPECT_FALSE(SceneManager::Instance().GetCurrentSceneAssetName().has_value());
    StepUntil([&] { return calls.finishes > 0; });
    ASSERT_EQ(calls.finishes, 1);
    EXPECT_EQ(ActiveScene(), "Login");
    EXPECT_EQ(SceneManager::Instance().GetCurrentSceneAssetName(), "Scene/Login.scene");
    // One progress report in every frame after the first, the completing frame included.
    ASSERT_FALSE(calls.progress.empty());
    // Consecutive frame numbers rule out both gaps and double reports: if the load starts in frame
    // 10, the reports must come in 11, 12, 13 and so on.
    for (size_t i = 0; i < calls.progressFrames.size(); ++i)
        EXPECT_EQ(calls.progressFrames[i], started + 1 + static_cast<int>(i));
    EXPECT_EQ(calls.progressFrames.back(), calls.finishFrame);
    EXPECT_FLOAT_EQ(calls.progress.back(), 1.0f);
    for (size_t i = 1; i < calls.progress.size(); ++i) EXPECT_GE(calls.progress[i], calls.progress[i - 1]);
}

TEST_F(SceneTest, DuringASecondLoadTheFirstSceneStaysCurrent) {
    Calls first, second;
    SceneManager::Instance().LoadScene(Data("Arena.scene", first));
    StepUntil([&] { return first.finishes > 0; });
    ASSERT_EQ(ActiveScene(), "Arena");
    SceneManager::Instance().LoadScene(Data("Scene/a.b.scene", second));
    fx.Step();
    // Makes sure the load is still under way after one frame; otherwise the name check below would
    // say nothing about the time during a load.
    EXPECT_EQ(second.finishes, 0);
    EXPECT_EQ(SceneManager::Instance().GetCurrentSceneAssetName(), "Arena.scene");
    StepUntil([&] { return second.finishes > 0; });
    EXPECT_EQ(ActiveScene(), "a");
    // The manager remembers the full asset path, while the engine's scene carries the cut name
    // "a".
    EXPECT_EQ(SceneManager::Instance().GetCurrentSceneAssetName(), "Scene/a.b.scene");
}

TEST_F(SceneTest, ALoadWithoutCallbacksStillActivatesAndRemembers) {
    LoadSceneData data;
    data.assetName = "Scene/Login.scene";
    // Additive loading without callbacks: the new scene must still become the active one, and the
    // unset delegates must do no harm.
    data.loadSceneMode = platform::engine::LoadSceneMode::Additive;
    SceneManager::Instance().LoadScene(data);
    // With no finish callback to wait for, the remembered name is the sign that the load is done.
    StepUntil([] { return SceneManager::Instance().GetCurrentSceneAssetName().has_value(); });
    EXPECT_EQ(ActiveScene(), "Login");
    EXPECT_EQ(SceneManager::Instance().GetCurrentSceneAssetName(), "Scene/Login.scene");
}

TEST_F(SceneTest, AFailedLoadKeepsTheCurrentNameAndDoesNotFinish) {
    Calls ok, failed;
    SceneManager::Instance().LoadScene(Data("Scene/Login.scene", ok));
    StepUntil([&] { return ok.finishes > 0; });
    SceneManager::Instance().LoadScene(Data("Scene/Missing.scene", failed));
    // A failed load calls nothing back, so there is nothing to wait for and a fixed number of
    // frames has to do.
    fx.Step(10);
    EXPECT_EQ(failed.finishes, 0);
    EXPECT_EQ(ActiveScene(), "Login");
    EXPECT_EQ(SceneManager::Instance().GetCurrentSceneAssetName(), "Scene/Login.scene");
    EXPECT_TRUE(fx.log.Contains("【场景加载失败】Scene/Missing.scene"));
}

struct SceneAssetLoaderTest : SceneTest {
    KDV::Asset::SceneAssetLoader* MakeLoader(std::vector<std::string> paths) {
        auto* obj = SceneObject::Create("Loader");
        // Away from the origin, so that a template's local placement and its world placement give
        // different numbers.
        obj->transform().SetPosition({100, 0, 0});
        auto* loader = obj->AddComponent<KDV::Asset::SceneAssetLoader>();
        // Set after AddComponent but before any frame runs, so the loader must not need its list
        // until its first frame.
        loader->mSceneAssetPaths = std::move(paths);
        return loader;
    }
};

TEST_F(SceneAssetLoaderTest, AMissingTemplateStopsTheChain) {
    // Taken before the loader exists, as the level to which the handle count must return once it
    // is destroyed.
    const int before = world.LiveHandles();
    auto* loader = MakeLoader({"Prefab/Tree.prefab", "Prefab/Missing.prefab", "Prefab/Rock.prefab"});
    fx.Step(10);
    auto children = loader->transform().children();
    ASSERT_EQ(children.size(), 1u);
    auto* tree = children[0];
    EXPECT_EQ(tree->sceneObject()->name(), "Tree");
    // The template's local placement, not its world placement.
    EXPECT_FLOAT_EQ(tree->localPosition().x, 1);
    EXPECT_FLOAT_EQ(tree->localPosition().z, 3);
    EXPECT_FLOAT_EQ(tree->localScale().y, 2);
    // The loader's 100 plus the template's local 1.
    EXPECT_FLOAT_EQ(tree->position().x, 101);
    // The index stays on the missing entry. Two names were requested, Tree and Missing, and Rock
    // after them never was.
    EXPECT_EQ(loader->mLoadIndex, 1);
    EXPECT_EQ(loader->prefabLoader->AssetNamesInOrder().size(), 2u);
    EXPECT_GT(world.LiveHandles(), before);
    // Destroying the loader must give back the handles of what it loaded, the failed request
    // included.
    SceneObject::Destroy(loader->sceneObject());
    fx.Step();
    EXPECT_EQ(world.LiveHandles(), before);
    EXPECT_FALSE(fx.log.Contains(platform::engine::LogType::Error, "Prefab/Rock.prefab"));
}

TEST_F(SceneAssetLoaderTest, TemplatesArriveInListOrderAndAnEmptyListDoesNothing) {
    auto* loader = MakeLoader({"Prefab/Rock.prefab", "Prefab/Tree.prefab", "Prefab/Rock.prefab"});
    auto* empty = MakeLoader({});
    fx.Step(12);
    auto children = loader->transform().children();
    ASSERT_EQ(children.size(), 3u);
    // Rock is listed twice and appears twice: each entry gets its own instance, even when the
    // template is already loaded.
    EXPECT_EQ(children[0]->sceneObject()->name(), "Rock");
    EXPECT_EQ(children[1]->sceneObject()->name(), "Tree");
    EXPECT_EQ(children[2]->sceneObject()->name(), "Rock");
    EXPECT_TRUE(empty->transform().children().empty());
    EXPECT_EQ(empty->mLoadIndex, 0);
}

TEST_F(SceneAssetLoaderTest, BuiltFromATemplateField) {
    // Here the list comes from the template's "fields" and not from an assignment in code, so this
    // covers the binding of the field by its name.
    auto tpl = platform::engine::Template::Parse(
        R"({"name": "Holder", "components": [{"type": "SceneAssetLoader", "fields": {"mSceneAssetPaths": ["Prefab/Rock.prefab"]}}]})",
        "Holder");
    ASSERT_NE(tpl, nullptr);
    SceneObject* holder = tpl->Instantiate();
    fx.Step(6);
    ASSERT_EQ(holder->transform().children().size(), 1u);
    EXPECT_EQ(holder->transform().children()[0]->sceneObject()->name(), "Rock");
}

}  // namespace
