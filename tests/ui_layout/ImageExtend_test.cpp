/*
 * Builds a progress bar from a JSON template and checks how its parts follow a value. On waking,
 * the component turns the normal and fill nodes into masked, horizontally filled images;
 * UpdateFillAmount then gives them complementary amounts and places the edge effect by the root
 * image's own fill. The effect shows for a set time after a changed value, so tests count frames
 * against that time. Build has to succeed before the helpers are used, because they go through the
 * bar it found.
 */
#include "LayoutTestSupport.h"

#include <nlohmann/json.hpp>
#include "platform/bundles/Sprite.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/Slider.h"
#include "ui/assets/BundleSpriteBridge.h"
#include "ui/layout/ImageExtend.h"

using namespace layouttest;
using platform::uikit::Image;
using platform::uikit::Mask;

namespace {

// A bar 200 wide: the root image, its two nodes and the edge effect, from a template so the
// fields are in place when the component wakes.
struct ImageExtendTest : LayoutFixture {
    SceneObject* Build(float effectShowTime, bool withSlider = false, bool normalHasMask = false) {
        nlohmann::json tpl = {{"name", "bar"},
                              {"components",
                               {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 20}}}}},
                                {{"type", "Image"}},
                                {{"type", "ImageExtend"},
                                 {"fields",
                                  {{"normalNode", {{"ref", "normal"}}},
                                   {"fillNode", {{"ref", "fill"}}},
                                   {"effectNode", {{"ref", "effect"}}},
                                   {"effectShowTime", effectShowTime}}}}}},
                              {"children",
                               {{{"name", "normal"}, {"components", {{{"type", "RectTransform"}}}}},
                                {{"name", "fill"}, {"components", {{{"type", "RectTransform"}}}}},
                                {{"name", "effect"}, {"components", {{{"type", "RectTransform"}}}}}}}};
        if (withSlider) {
            // A named value makes insert take this as one element, where a braced list could be
            // read as a list of elements. It is put before Image and ImageExtend, so the slider is
            // listed ahead of the component that listens to it.
            const nlohmann::json slider = {{"type", "Slider"}};
            tpl["components"].insert(tpl["components"].begin() + 1, slider);
        }
        if (normalHasMask) tpl["children"][0]["components"].push_back({{"type", "Mask"}});
        auto parsed = platform::engine::Template::Parse(tpl.dump(), "bar");
        // On a failed parse or instantiation bar stays null, so tests assert on the result before
        // they touch it.
        if (!parsed) return nullptr;
        SceneObject* obj = parsed->Instantiate(&canvas->transform());
        if (obj) bar = obj->GetComponent<ImageExtend>();
        return obj;
    }
    ImageExtend* bar = nullptr;
    // Nothing is checked here: bar must be set and the name must belong to an existing node.
    SceneObject* Child(const char* name) const { return bar->sceneObject()->transform().Find(name)->sceneObject(); }
    bool EffectShown() const { return Child("effect")->activeSelf(); }
};

TEST_F(ImageExtendTest, NodesBecomeMaskedFillsFromOppositeSides) {
    ASSERT_NE(Build(1, false, true), nullptr);
    Image* normal = Child("normal")->GetComponent<Image>();
    Image* fill = Child("fill")->GetComponent<Image>();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(fill, nullptr);
    for (Image* image : {normal, fill}) {
        EXPECT_EQ(image->type(), Image::Type::Filled);
        EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
        EXPECT_FALSE(image->raycastTarget());
        EXPECT_EQ(image->sprite(), nullptr);  // no interface sprite to be had: it keeps its own
    }
    // Origin 1 fills from the right and origin 0 from the left. At 0.3 the normal node covers the
    // right 0.7 and the fill node the left 0.3, so the two meet at one edge without overlapping.
    EXPECT_EQ(normal->fillOrigin(), 1);
    EXPECT_EQ(fill->fillOrigin(), 0);
    // The visible graphic tells the template's own mask from one the component adds, which hides
    // it.
    EXPECT_TRUE(Child("normal")->GetComponent<Mask>()->showMaskGraphic);  // an existing mask is kept
    EXPECT_FALSE(Child("fill")->GetComponent<Mask>()->showMaskGraphic);
    EXPECT_EQ(Child("fill")->GetComponents<Mask>().size(), 1u);

    bar->UpdateFillAmount(0.3f);
    EXPECT_FLOAT_EQ(normal->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
}

TEST_F(ImageExtendTest, NodesTakeTheFilledSpriteFromTheInterfaceSpriteCache) {
    auto sprite = std::make_shared<platform::bundles::Sprite>(ImageExtend::kFilledSprite);
    // The sprite must be in the cache before Build, since the nodes take it while the component
    // wakes. The fixture resets the asset manager before and after each test, so the entry does
    // not leak into others.
    KDV::Asset::AssetManager::UI_Sprite().GetData(ImageExtend::kFilledSprite)->asset = sprite;
    ASSERT_NE(Build(1), nullptr);
    EXPECT_EQ(Child("fill")->GetComponent<Image>()->sprite(), BundleSpriteBridge::ToUiSprite(sprite.get()));
    EXPECT_EQ(Child("normal")->GetComponent<Image>()->sprite(), BundleSpriteBridge::ToUiSprite(sprite.get()));
}

TEST_F(ImageExtendTest, EffectFollowsTheRootFillEdgeAndHidesAfterItsTime) {
    ASSERT_NE(Build(1), nullptr);
    EXPECT_FALSE(EffectShown());
    Image* root = bar->sceneObject()->GetComponent<Image>();
    root->SetType(Image::Type::Filled);
    root->SetFillMethod(Image::FillMethod::Horizontal);
    // The bar runs from -100 to 100. Origin 0 at 0.25 puts the edge at -100 + 50 = -50; origin 1
    // counts from the right, so 0.25 gives 100 - 50 = 50 and 0 gives 100.
    struct Case {
        int origin;
        float fill;
        float x;
    } cases[] = {{0, 0.25f, -50}, {0, 1, 100}, {1, 0.25f, 50}, {1, 0, 100}};
    float value = 0.1f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        root->SetFillOrigin(c.origin);
        root->SetFillAmount(c.fill);
        // The value has to differ each time, as a repeated one does not restart the effect. The
        // position comes from the root image's fill set above, not from this value.
        bar->UpdateFillAmount(value += 0.1f);
        EXPECT_TRUE(EffectShown());
        EXPECT_NEAR(Child("effect")->transform().localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(Child("effect")->transform().localPosition().y, 0, 1e-4);
    }
    // 30 frames are half of the show time of 1 s.
    Step(30);
    EXPECT_TRUE(EffectShown());
    bar->UpdateFillAmount(value);  // the same value: nothing restarts
    // Together 62 frames make 1.03 s, past the show time. Had the repeated value restarted it,
    // only 0.53 s would have passed and the effect would still show.
    Step(32);
    EXPECT_FALSE(EffectShown());
    EXPECT_LE(bar->curTime, 0);
}

TEST_F(ImageExtendTest, OtherFillMethodsPutTheEffectInTheMiddle) {
    ASSERT_NE(Build(1), nullptr);
    Image* root = bar->sceneObject()->GetComponent<Image>();
    root->SetFillMethod(Image::FillMethod::Vertical);  // the fill node stays horizontal
    root->SetFillAmount(0.9f);
    // Starting off centre shows that the zero position is really set and not just left over.
    Child("effect")->transform().SetLocalPosition({7, 7, 7});
    bar->UpdateFillAmount(0.5f);
    EXPECT_EQ(Child("effect")->transform().localPosition(), (platform::engine::Vector3{0, 0, 0}));
}

TEST_F(ImageExtendTest, NegativeShowTimeKeepsTheEffectAlways) {
    ASSERT_NE(Build(-1), nullptr);
    EXPECT_TRUE(EffectShown());
    bar->UpdateFillAmount(0.4f);
    // 600 frames are 10 s; a negative time means no countdown, so the effect shows from waking on.
    Step(600);
    EXPECT_TRUE(EffectShown());
}

TEST_F(ImageExtendTest, SliderChangesDriveTheFill) {
    ASSERT_NE(Build(1, true), nullptr);
    // UpdateFillAmount is not called here: the value has to arrive through the slider's change.
    bar->sceneObject()->GetComponent<platform::uikit::Slider>()->SetValue(0.6f);
    EXPECT_FLOAT_EQ(Child("fill")->GetComponent<Image>()->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(bar->progress, 0.6f);
}

TEST_F(ImageExtendTest, WorksWithoutNodesOrEffect) {
    // This object has no root image, nodes or effect, so updating and stepping must cope with null
    // references and still store the progress.
    auto* obj = MakeRect("bare", {100, 10})->sceneObject();
    auto* bare = obj->AddComponent<ImageExtend>();
    bare->UpdateFillAmount(0.5f);
    Step(5);
    EXPECT_FLOAT_EQ(bare->progress, 0.5f);
    bare->SetfilledSync(true);
    EXPECT_TRUE(bare->filledSync());
}

}  // namespace
