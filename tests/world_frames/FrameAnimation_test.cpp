// The two flip-book components over a real package of sprite atlases, driven by the host's
// per-frame event with the engine's unscaled clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "assets/AssetConfigScriptableObject.h"
#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/SpriteAtlasExtention.h"
#include "assets/patch/PatchManager.h"
#include "assets/patch/PatchType.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/CSBehaviour.h"
#include "core/DontDestroy.h"
#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "world/frames/FrameAnimation.h"
#include "world/frames/FrameAnimationComponentTypes.h"
#include "world/frames/FrameAnimation_lua.h"
#include "world/frames/UIFrameAnimation.h"
#include "world/frames/UIFrameAnimation_lua.h"

using Game::FrameAnimation;
using Game::UIFrameAnimation;
using platform::engine::SceneObject;
using platform::engine::SpriteRenderer;

namespace {

// One interval at 10 frames per second. Tests that need an advance add 1e-4, so that rounding
// cannot leave the timer just short of the interval.
constexpr double kTenth = 0.1;

// Finds the packed atlases below the build directory.
std::filesystem::path PackedAtlases() {
    std::filesystem::path build = kdvtest::BuildDir();
    // When the build directory is given only as ".", it is worked out from the running program:
    // the first parent_path drops the file name and the next two drop two directories, so
    // build/a/b/test leads to build. The /proc link exists on Linux.
    if (build == ".") build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "WF1";
}

// Clears process-wide state. It runs both before and after a test, so that neither a leftover from
// another test nor one from this test leaks across.
void ResetStatics() {
    KDV::Asset::AssetManager::ResetForTests();
    KDV::Asset::PatchReadyQuery::Set(nullptr);
    KDV::Asset::PatchManager::ResetForTests();
    KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
    KDV::Asset::SpriteAtlasExtention::Clear();
    LocalSaveManager::ResetForTests();
    GameGlobal::ResetForTests();
    CSEventManager::ResetForTest();
}

// Opens a real bundle package in offline mode and puts the objects in the scene that the
// animations depend on. The helpers below build one animation of either kind and report the sprite
// now shown by name.
struct FrameAnimationTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::shared_ptr<platform::bundles::ResourcePackage> package;

    FrameAnimationTest() {
        namespace fs = std::filesystem;
        ResetStatics();
        const fs::path buildin = fx.engine->application().streamingAssetsPath;
        // The packed bundles are copied into the folder the engine treats as its streaming assets,
        // so the package must be initialized after the copy.
        fs::copy(PackedAtlases() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("WF1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = (fs::path(fx.engine->application().persistentDataPath) / "Bundles" / "WF1").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        // A package that does not open ends the test here with the reason, before the body can
        // fail in a less telling way.
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);
        auto* globalObj = SceneObject::Create("GameGlobal");
        globalObj->AddComponent<DontDestroy>();
        globalObj->AddComponent<GameGlobal>();
        // Without this object the animations would get no frame event and would stand still.
        SceneObject::Create("FrameEvents")->AddComponent<CSBehaviour>();  // raises the per-frame event
        fx.Step();
    }
    // Goes from users to owners: the statics that may still refer to assets, then the package,
    // then the bundle system that created it, and last the preference store.
    ~FrameAnimationTest() override {
        ResetStatics();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
        platform::engine::PrefStore::CloseCurrentForTests();
    }

    // With this configuration an atlas arrives some frames after Play instead of within the call.
    // Tests of the loading phase call it before their first Play; the others find the atlas there
    // at once.
    static void WithoutAtlasCategory() {
        auto config = std::make_shared<KDV::Asset::AssetConfigScriptableObject>();
        config->patchType = static_cast<int>(KDV::Asset::PatchType::Micro);
        KDV::Asset::AssetHelper::SetAssetConfigForTests(config);
    }
    // Keeps the game's time scale at 0: only unscaled time may move the animations.
    void Frames(int count, double dt = kTenth) {
        fx.engine->time().timeScale = 0;
        fx.Step(count, dt);
    }
    // A missing sprite gets a text of its own, so tests can compare it like any name.
    static std::string Shown(const SpriteRenderer* r) { return r->sprite ? r->sprite->name : std::string("<none>"); }
    static std::string Shown(const platform::uikit::Image* i) {
        return i->sprite() ? i->sprite()->name : std::string("<none>");
    }

    // Frame numbers start at 1 here because the test atlas names its sprites from fx_1 on.
    FrameAnimation* WorldAnimation(SpriteRenderer** renderer) {
        auto* obj = SceneObject::Create("Fx");
        *renderer = obj->AddComponent<SpriteRenderer>();
        auto* anim = obj->AddComponent<FrameAnimation>();
        anim->startFrame = 1;
        return anim;
    }
    // The plain transform is replaced by a rect transform before the image and the animation are
    // added.
    UIFrameAnimation* UiAnimation(platform::uikit::Image** image) {
        auto* obj = SceneObject::Create("UiFx");
        obj->ReplaceTransform<platform::uikit::RectTransform>();
        *image = obj->AddComponent<platform::uikit::Image>();
        auto* anim = obj->AddComponent<UIFrameAnimation>();
        anim->startFrame = 1;
        return anim;
    }
};

TEST_F(FrameAnimationTest, PlayShowsOneSpritePerIntervalOfUnscaledTimeAndLoops) {
    SpriteRenderer* renderer = nullptr;
    FrameAnimation* world = WorldAnimation(&renderer);
    platform::uikit::Image* image = nullptr;
    UIFrameAnimation* ui = UiAnimation(&image);

    // Play shows the first sprite inside the call, which is why both lists start with a reading
    // taken before any frame has run.
    world->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    ui->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    std::vector<std::string> worldSeen{Shown(renderer)}, uiSeen{Shown(image)};
    for (int i = 0; i < 5; ++i) {
        Frames(1, kTenth + 1e-4);
        worldSeen.push_back(Shown(renderer));
        uiSeen.push_back(Shown(image));
    }
    // The number in the name is startFrame plus currentFrame. Five advances over four frames bring
    // the index to 5 mod 4 = 1, and so the name to fx_2.
    const std::vector<std::string> expected{"fx_1", "fx_2", "fx_3", "fx_4", "fx_1", "fx_2"};
    EXPECT_EQ(worldSeen, expected);
    EXPECT_EQ(uiSeen, expected);
    EXPECT_EQ(world->currentFrame, 1);
    EXPECT_FLOAT_EQ(world->interval, 0.1f);
}

TEST_F(FrameAnimationTest, AtMostOneFrameAdvancesPerUpdateAndTheRestIsDropped) {
    SpriteRenderer* renderer = nullptr;
    FrameAnimation* anim = WorldAnimation(&renderer);
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    // The update moves one frame and sets the timer to 0; the other 0.25 s are not carried over.
    // Had they been kept, the next short update would have moved the animation again instead of
    // leaving the timer at 0.05.
    Frames(1, 0.35);  // three and a half intervals in one update
    EXPECT_EQ(Shown(renderer), "fx_2");
    EXPECT_FLOAT_EQ(anim->currentTimer, 0);
    Frames(1, 0.05);
    EXPECT_EQ(Shown(renderer), "fx_2");
    EXPECT_NEAR(anim->currentTimer, 0.05f, 1e-6f);
}

TEST_F(FrameAnimationTest, ZeroFramesDisablesOnTheNextFrameAndAZeroRateNeverAdvances) {
    SpriteRenderer* renderer = nullptr;
    FrameAnimation* anim = WorldAnimation(&renderer);
    // Play itself accepts zero frames and leaves the component enabled; it is the next update that
    // turns it off.
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 0, 10);
    EXPECT_TRUE(anim->enabled());
    Frames(1);
    EXPECT_FALSE(anim->enabled());

    // Play also enables the component again. At a rate of 0 the first sprite stays up: 30 updates,
    // 3 s in all, do not move the index.
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 0);
    EXPECT_TRUE(anim->enabled());
    Frames(30);
    EXPECT_EQ(anim->currentFrame, 0);
    EXPECT_EQ(Shown(renderer), "fx_1");
}

TEST_F(FrameAnimationTest, AMissingAtlasShowsNothingWhileTheTimerRunsAndAMissingSpriteShowsTheLookupsAnswer) {
    SpriteRenderer* renderer = nullptr;
    FrameAnimation* anim = WorldAnimation(&renderer);
    anim->Play("SpriteAtlas/Nope.spriteatlas", "fx_", 4, 10);
    // The index moves on to 3 although there is no atlas to show sprites from.
    Frames(3, kTenth + 1e-4);
    EXPECT_EQ(anim->atlas, nullptr);
    EXPECT_EQ(Shown(renderer), "<none>");
    EXPECT_EQ(anim->currentFrame, 3);

    // Frame numbers past the atlas's sprites: the lookup's answer (no placeholder in this
    // package) is shown, and the animation runs on into the frames that exist.
    anim->startFrame = 3;
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 2, 10);
    EXPECT_EQ(Shown(renderer), "fx_3");
    Frames(1, kTenth + 1e-4);
    EXPECT_EQ(Shown(renderer), "fx_4");
    // Three frames from 3 on ask for fx_3, fx_4 and fx_5. Two advances reach index 2, so the name
    // is fx_5, which the atlas lacks; the third wraps to index 0 and shows fx_3 again.
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 3, 10);
    Frames(2, kTenth + 1e-4);
    EXPECT_EQ(anim->CurrentSpriteName(), "fx_5");
    EXPECT_EQ(Shown(renderer), "<none>");
    Frames(1, kTenth + 1e-4);
    EXPECT_EQ(Shown(renderer), "fx_3");
}

// The index is counted with no renderer or image to draw to: five advances over four frames give
// 1, two give 2.
TEST_F(FrameAnimationTest, WithoutATargetNothingIsShownAndNothingBreaks) {
    auto* anim = SceneObject::Create("Bare")->AddComponent<FrameAnimation>();
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    Frames(5, kTenth + 1e-4);
    EXPECT_EQ(anim->currentFrame, 1);
    auto* ui = SceneObject::Create("BareUi")->AddComponent<UIFrameAnimation>();
    ui->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    Frames(2, kTenth + 1e-4);
    EXPECT_EQ(ui->currentFrame, 2);
}

TEST_F(FrameAnimationTest, AsynchronousAtlasCountsOnlyForAnEnabledComponentThatStillWantsIt) {
    WithoutAtlasCategory();
    SpriteRenderer* renderer = nullptr;
    FrameAnimation* anim = WorldAnimation(&renderer);
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    EXPECT_EQ(anim->atlas, nullptr);  // loading
    // Waits for the load in 1 ms frames, with a limit so that a load that never ends fails the
    // test instead of hanging it. The small step also keeps the first sprite up, since an advance
    // needs 100 ms of such frames.
    for (int i = 0; i < 120 && !anim->atlas; ++i) Frames(1, 0.001);
    ASSERT_NE(anim->atlas, nullptr);
    EXPECT_EQ(Shown(renderer), "fx_1");

    // Asked for another atlas, then for a third before the second arrived: only the third counts.
    platform::uikit::Image* image = nullptr;
    UIFrameAnimation* ui = UiAnimation(&image);
    ui->Play("SpriteAtlas/Glow.spriteatlas", "glow_", 2, 10);
    ui->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    for (int i = 0; i < 120 && !ui->atlas; ++i) Frames(1, 0.001);
    ASSERT_NE(ui->atlas, nullptr);
    // Ten more frames give the overtaken Glow request the chance to arrive late, when it must not
    // replace the newer atlas.
    for (int i = 0; i < 10; ++i) Frames(1, 0.001);
    EXPECT_EQ(ui->atlas->name(), "SpriteAtlas/Fx.spriteatlas");

    // Disabled while loading: the answer is dropped.
    SpriteRenderer* other = nullptr;
    FrameAnimation* late = WorldAnimation(&other);
    late->Play("SpriteAtlas/Spark.spriteatlas", "spark_", 1, 10);
    late->SetEnabled(false);
    // These frames let the load finish, so the null below means that the answer was dropped.
    for (int i = 0; i < 30; ++i) Frames(1, 0.001);
    EXPECT_EQ(late->atlas, nullptr);
    EXPECT_EQ(Shown(other), "<none>");
}

TEST_F(FrameAnimationTest, AutoPlayStartsOnEnableWithTheSceneSettings) {
    auto& registry = platform::engine::ComponentRegistry::Instance();
    // The registry is shared by the whole process, so the type is registered only if no one has
    // done it yet.
    if (!registry.Has("SpriteRenderer")) registry.Register<SpriteRenderer>("SpriteRenderer");
    Game::FrameAnimationComponentTypes::Register();
    auto tmpl = platform::engine::Template::Parse(R"({"name": "Torch", "components": [
        {"type": "SpriteRenderer"},
        {"type": "FrameAnimation", "fields": {"autoPlay": true, "spriteAtlasAssetName": "SpriteAtlas/Glow.spriteatlas",
         "textureHeadName": "glow_", "frameCount": 2, "framesPerSecond": 5, "startFrame": 0}}]})",
                                                  "torch");
    // Nobody calls Play here: autoPlay starts the animation while the template is instantiated,
    // from the field values in the text above.
    SceneObject* torch = tmpl->Instantiate();
    auto* anim = torch->GetComponent<FrameAnimation>();
    auto* renderer = torch->GetComponent<SpriteRenderer>();
    ASSERT_NE(anim, nullptr);
    // The renderer was found on the same object; the template does not name it.
    EXPECT_EQ(anim->spriteRenderer.Get(), renderer);
    EXPECT_FLOAT_EQ(anim->interval, 0.2f);
    EXPECT_EQ(Shown(renderer), "glow_0");
    Frames(1, 0.2 + 1e-4);
    EXPECT_EQ(Shown(renderer), "glow_1");

    // Play on the disabled component runs at the rate asked for, not the scene's.
    anim->SetEnabled(false);
    anim->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    EXPECT_FLOAT_EQ(anim->interval, 0.1f);
    // Play keeps no rate of its own: re-enabled with autoPlay the scene's rate comes back.
    EXPECT_EQ(anim->framesPerSecond, 5);
    // Play has enabled the component, so it is disabled first; otherwise enabling it would be no
    // change and autoPlay would not start again.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_FLOAT_EQ(anim->interval, 0.2f);

    anim->Reset();
    EXPECT_TRUE(anim->spriteAtlasAssetName.empty());
    EXPECT_EQ(anim->frameCount, 0);
    EXPECT_EQ(anim->atlas, nullptr);
}

TEST_F(FrameAnimationTest, UiPlayStoresTheRateAndKeepsTheOldAtlasUntilTheNewOneArrives) {
    WithoutAtlasCategory();
    platform::uikit::Image* image = nullptr;
    UIFrameAnimation* ui = UiAnimation(&image);
    ui->Play("SpriteAtlas/Fx.spriteatlas", "fx_", 4, 10);
    for (int i = 0; i < 120 && !ui->atlas; ++i) Frames(1, 0.001);
    ASSERT_NE(ui->atlas, nullptr);
    ui->Play("SpriteAtlas/Glow.spriteatlas", "glow_", 2, 4);
    // Here the two components differ: this one writes the rate into framesPerSecond, while the
    // world one leaves that field alone.
    EXPECT_EQ(ui->framesPerSecond, 4);
    EXPECT_EQ(ui->currentFrame, 0);
    EXPECT_EQ(ui->atlas->name(), "SpriteAtlas/Fx.spriteatlas");  // still the old one
    // The wait is at most 120 ms, less than the 250 ms interval at 4 frames per second, so the
    // first sprite is still due when the new atlas arrives.
    for (int i = 0; i < 120 && ui->atlas->name() != "SpriteAtlas/Glow.spriteatlas"; ++i) Frames(1, 0.001);
    EXPECT_EQ(Shown(image), "glow_1");
}

TEST_F(FrameAnimationTest, ScriptsPlayAndReadTheFrameState) {
    platform::script::ScriptEnv env;
    Game::BindFrameAnimation(env);
    Game::BindUIFrameAnimation(env);
    SpriteRenderer* renderer = nullptr;
    FrameAnimation* world = WorldAnimation(&renderer);
    platform::uikit::Image* image = nullptr;
    UIFrameAnimation* ui = UiAnimation(&image);
    env.SetGlobal("world", world);
    env.SetGlobal("ui", ui);
    // The two literals join into one chunk. The script also sets startFrame to 0 on the second
    // component, so one advance leads to glow_1 there and to fx_2 on the first.
    env.DoString(
        "world:Play('SpriteAtlas/Fx.spriteatlas', 'fx_', 4, 10) ui.startFrame = 0 "
        "ui:Play('SpriteAtlas/Glow.spriteatlas', 'glow_', 2, 10)");
    Frames(1, kTenth + 1e-4);
    EXPECT_EQ(Shown(renderer), "fx_2");
    EXPECT_EQ(Shown(image), "glow_1");
    // Index 1 of the first animation plus frame count 2 of the second makes 3.
    EXPECT_EQ(platform::script::Call<int>(env.LoadString("return world.currentFrame + ui.frameCount")), 3);
}

}  // namespace
