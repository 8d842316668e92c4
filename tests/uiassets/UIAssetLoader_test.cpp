/*
 * Tests how the image loaders fill a picture from the asset named in a template, and when they
 * give the load handle back. Each test chooses immediate or delayed answers with PatchReady,
 * builds objects from JSON text with Make, then reads the sprite with Shown or counts the live
 * handles of the world. PatchReady has to come before Make, because loading begins while the
 * object is being made. Handle counts are compared with one taken earlier in the same test, after
 * a frame or more has run for destroyed objects.
 */
#include "UiAssetFixture.h"

#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/UikitCopies.h"
#include "ui/assets/BundleSpriteBridge.h"
#include "ui/assets/UIAssetLoader_RawImage.h"

using KDV::Asset::AssetManager;
using KDV::Asset::PatchReadyQuery;
using KDV::Asset::UIAssetLoader_Image;
using platform::engine::SceneObject;
using platform::uikit::Image;

namespace {

// An image object as a template carries it: its picture (by asset name, or none) and the
// loader with the asset it should show.
std::string ImageTemplate(const std::string& loader, const std::string& shown, const std::string& asset, int type = 7) {
    // An empty name leaves the fields block out altogether, so the image starts without a sprite.
    const std::string sprite = shown.empty() ? "" : R"(, "fields": {"sprite": ")" + shown + R"("})";
    return R"({"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image")" + sprite + R"(},
        {"type": ")" +
           loader + R"(", "fields": {"assetName": ")" + asset + R"(", "assetType": )" + std::to_string(type) + "}}]}";
}

struct LoaderTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    // Declared after fx, so it is destroyed first, while the engine it refers to still exists. It
    // is a pointer so that a test can replace it with a world of other kinds.
    std::unique_ptr<kdvtest::UiAssetWorld> world;
    void SetUp() override { world = std::make_unique<kdvtest::UiAssetWorld>(fx); }
    void TearDown() override {
        if (HasFailure()) world->DumpLog();
    }
    SceneObject* Make(const std::string& text) {
        auto tpl = platform::engine::Template::Parse(text, "Icon");
        return tpl ? tpl->Instantiate() : nullptr;
    }
    std::string Shown(SceneObject* obj) {
        // The object must carry an Image; only a missing sprite is handled.
        auto sprite = obj->GetComponent<Image>()->sprite();
        return sprite ? sprite->name : "<none>";
    }
    void PatchReady(bool ready) {
        // The query is static and outlives the test body; the world's ResetStatics clears it
        // again.
        PatchReadyQuery::Set([ready] { return ready; });
    }
};

TEST_F(LoaderTest, ThePlaceholderGetsTheNamedSpriteAndARealPictureIsKept) {
    PatchReady(true);
    const int before = world->LiveHandles();
    SceneObject* placeholder =
        Make(ImageTemplate("UIAssetLoader_Image", "UI_Sprite/temporary.jpg", "UI_Sprite/hero.sprite"));
    SceneObject* empty = Make(ImageTemplate("UIAssetLoader_Image", "", "UI_Sprite/hero.sprite"));
    SceneObject* real = Make(ImageTemplate("UIAssetLoader_Image", "UI_Sprite/other.sprite", "UI_Sprite/hero.sprite"));
    EXPECT_EQ(Shown(placeholder), "UI_Sprite/hero.sprite");
    EXPECT_EQ(Shown(empty), "UI_Sprite/hero.sprite");
    EXPECT_EQ(Shown(real), "UI_Sprite/other.sprite");
    // A null handle shows that no load was even started for the object that already had a real
    // picture.
    EXPECT_EQ(real->GetComponent<UIAssetLoader_Image>()->handle, nullptr);
    EXPECT_GT(UIAssetLoader_Image::temporaryHashCode, 0);
    // One toolkit sprite per package sprite: both copies show the same picture.
    EXPECT_EQ(placeholder->GetComponent<Image>()->sprite(), empty->GetComponent<Image>()->sprite());
    EXPECT_FALSE(UIAssetLoader_Image::IsDefaultSprite(placeholder->GetComponent<Image>()->sprite()));
    SceneObject::Destroy(placeholder);
    SceneObject::Destroy(empty);
    SceneObject::Destroy(real);
    fx.Step();
    // Only the placeholder stays loaded, in the UI_Sprite cache.
    EXPECT_EQ(world->LiveHandles(), before + 1);
    EXPECT_TRUE(AssetManager::UI_Sprite().GetAssets().count(UIAssetLoader_Image::kTemporarySprite));
}

TEST_F(LoaderTest, WithoutAPlaceholderEveryPictureCountsAsNotLoaded) {
    auto kinds = kdvtest::UiAssetWorld::DefaultKinds();
    kinds.erase("UI_Sprite/temporary.jpg");  // stays a raw file: no sprite of that name
    // The old world has to go before the new one is built. Its destructor resets the statics and
    // destroys the bundle system, which would undo the set-up of a world made earlier.
    world.reset();
    world = std::make_unique<kdvtest::UiAssetWorld>(fx, kinds);
    PatchReady(true);
    SceneObject* real = Make(ImageTemplate("UIAssetLoader_Image", "UI_Sprite/other.sprite", "UI_Sprite/hero.sprite"));
    // A lookup that finds no placeholder is remembered as -1. With that value even other.sprite
    // counts as replaceable, so hero.sprite takes its place.
    EXPECT_EQ(UIAssetLoader_Image::temporaryHashCode, -1);
    EXPECT_EQ(Shown(real), "UI_Sprite/hero.sprite");
    // Looked up once per process only.
    EXPECT_EQ(UIAssetLoader_Image::GetTemporaryHashCode(), -1);
    EXPECT_TRUE(UIAssetLoader_Image::IsDefaultSprite(real->GetComponent<Image>()->sprite()));
}

TEST_F(LoaderTest, AnAsynchronousAnswerArrivesFramesLaterAndKeepsASpriteSetMeanwhile) {
    PatchReady(false);
    SceneObject* loaded = Make(ImageTemplate("UIAssetLoader_Image", "", "UI_Sprite/hero.sprite"));
    SceneObject* overridden = Make(ImageTemplate("UIAssetLoader_Image", "", "UI_Sprite/hero.sprite"));
    EXPECT_EQ(Shown(loaded), "<none>");
    auto other = std::make_shared<platform::uikit::Sprite>("set by the script", platform::engine::Rect{});
    // Set while the load is still running. When the answer comes the image is no longer empty, so
    // the loader leaves the picture alone but still holds its handle.
    overridden->GetComponent<Image>()->SetSprite(other);
    fx.Step(5);
    EXPECT_EQ(Shown(loaded), "UI_Sprite/hero.sprite");
    EXPECT_EQ(Shown(overridden), "set by the script");
    EXPECT_NE(overridden->GetComponent<UIAssetLoader_Image>()->handle, nullptr);
}

TEST_F(LoaderTest, ACopyDestroyedBeforeItsAnswerReleasesTheHandleAtOnce) {
    PatchReady(false);
    const int before = world->LiveHandles();
    SceneObject* copy = Make(ImageTemplate("UIAssetLoader_Image", "", "UI_Sprite/hero.sprite"));
    SceneObject::Destroy(copy);
    // Five frames give a late answer time to arrive, so an exception caused by it would be in the
    // log by then.
    fx.Step(5);
    EXPECT_EQ(world->LiveHandles(), before);
    EXPECT_FALSE(fx.log.Contains(platform::engine::LogType::Exception, ""));
}

TEST_F(LoaderTest, AnObjectWithoutItsPictureWritesTheErrorLine) {
    PatchReady(false);
    // The loader acts at creation; the template's fields are set before it wakes.
    SceneObject* bare = Make(
        R"({"name": "Bare", "components": [{"type": "UIAssetLoader_RawImage", "fields": {"assetName": "UI_Sprite/hero.sprite", "assetType": "UI_Sprite"}}]})");
    ASSERT_NE(bare, nullptr);
    fx.Step(5);
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error,
                                "UIAssetLoader_RawImage, Image is Null!  GameObjectName=Bare"));
    // The load is made and its handle held all the same; only showing the picture failed.
    EXPECT_NE(bare->GetComponent<KDV::Asset::UIAssetLoader_RawImage>()->handle, nullptr);
}

TEST_F(LoaderTest, RawImageLoaderShowsARenderTextureOrASpriteWithoutThePlaceholderTest) {
    PatchReady(true);
    SceneObject* raw = Make(R"({"name": "Mini", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
        {"type": "UIAssetLoader_RawImage", "fields": {"assetName": "UI_RenderTexture/Mini.rendertexture", "assetType": 8}}]})");
    ASSERT_NE(raw, nullptr);
    auto texture = raw->GetComponent<platform::uikit::RawImage>()->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_TRUE(texture->isRenderTarget());
    // This Image already shows other.sprite, which UIAssetLoader_Image would keep; the raw image
    // loader overwrites it.
    SceneObject* sprite =
        Make(ImageTemplate("UIAssetLoader_RawImage", "UI_Sprite/other.sprite", "UI_Sprite/hero.sprite"));
    EXPECT_EQ(Shown(sprite), "UI_Sprite/hero.sprite");
    // With assetType 9 no load starts, as the null handle shows, and the image stays empty.
    SceneObject* ignored = Make(ImageTemplate("UIAssetLoader_RawImage", "", "UI_Sprite/hero.sprite", 9));
    EXPECT_EQ(Shown(ignored), "<none>");
    EXPECT_EQ(ignored->GetComponent<KDV::Asset::UIAssetLoader_RawImage>()->handle, nullptr);
}

TEST_F(LoaderTest, AMissingAssetShowsNoneAndItsHandleIsStillGivenBack) {
    PatchReady(true);
    const int before = world->LiveHandles();
    SceneObject* copy = Make(ImageTemplate("UIAssetLoader_Image", "UI_Sprite/temporary.jpg", "UI_Sprite/missing.png"));
    // The placeholder shown at first is taken away when the load fails. The failed load still
    // yields a handle, which has to be released when the copy is destroyed.
    EXPECT_EQ(Shown(copy), "<none>");
    EXPECT_NE(copy->GetComponent<UIAssetLoader_Image>()->handle, nullptr);
    SceneObject::Destroy(copy);
    fx.Step();
    EXPECT_EQ(world->LiveHandles(), before + 1);  // the placeholder in the UI_Sprite cache
}

TEST_F(LoaderTest, ACopyOfAnObjectLoadsItsOwnPictureAndGivesItsOwnHandleBack) {
    platform::uikit::RegisterUikitCopies();
    PatchReady(true);
    const int before = world->LiveHandles();
    SceneObject* raw = Make(R"({"name": "Mini", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
        {"type": "UIAssetLoader_RawImage", "fields": {"assetName": "UI_RenderTexture/Mini.rendertexture", "assetType": 8}}]})");
    ASSERT_NE(raw, nullptr);
    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*raw);
    auto* loader = copy->GetComponent<KDV::Asset::UIAssetLoader_RawImage>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetName, "UI_RenderTexture/Mini.rendertexture");
    EXPECT_EQ(loader->assetType, KDV::Asset::AssetType::UI_RenderTexture);
    ASSERT_NE(loader->handle, nullptr);
    EXPECT_NE(loader->handle, raw->GetComponent<KDV::Asset::UIAssetLoader_RawImage>()->handle) << "its own load";
    // Destroying the original first shows that the copy's texture does not hang on the original's
    // handle. With a shared handle, this would release it while the copy still needs it, and the
    // copy's end would release it a second time.
    SceneObject::Destroy(raw);
    fx.Step();
    EXPECT_NE(copy->GetComponent<platform::uikit::RawImage>()->texture(), nullptr);
    SceneObject::Destroy(copy);
    fx.Step();
    // Back to the exact start count, without the one extra handle of the sprite tests, because
    // this path leaves no placeholder in the cache.
    EXPECT_EQ(world->LiveHandles(), before) << "each gave its own handle back once";
}

}  // namespace
