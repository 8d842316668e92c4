/*
 * Checks the helpers that tween alpha and size and the ones that set a sprite's size and tint. The
 * tween tests start a helper, step the fixture by quarter seconds and compare the component
 * halfway and at the end. Null components are passed in too: the tween helpers then return null
 * and the setters simply return.
 */
#include "ui/layout/UIComponentExtention.h"
#include "LayoutTestSupport.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Text.h"

using namespace layouttest;
using platform::tween::Ease;

namespace {

struct UIComponentExtentionTest : LayoutFixture {};

TEST_F(UIComponentExtentionTest, FadesTweenAlphaToTheEndValueOverTheDuration) {
    auto* obj = MakeRect("panel", {100, 100})->sceneObject();
    auto* group = obj->AddComponent<platform::uikit::CanvasGroup>();
    auto* label = obj->AddComponent<platform::uikit::Text>();
    int completed = 0;
    // The two fades run side by side with different lengths, so the label is done after two steps
    // and the group after four.
    auto groupFade = UIComponentExtention::DOFade(group, 0.0f, 1.0f);  // end alpha, then duration
    auto labelFade = UIComponentExtention::DOFade(label, 0.5f, 0.5f);
    ASSERT_NE(groupFade, nullptr);
    ASSERT_NE(labelFade, nullptr);
    // Linear makes the midway value predictable: from 1 to 0 over 1 s, 0.25 s leaves 0.75. The
    // label keeps its default ease, so its alpha is compared only once it has ended.
    groupFade->SetEase(Ease::Linear);
    labelFade->OnComplete([&] { ++completed; });
    Step(1, 0.25);
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-5);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(label->color().a, 0.5f);
    EXPECT_EQ(completed, 1);
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(completed, 1);

    // The cast picks the CanvasGroup overload, since a bare nullptr would fit more than one.
    EXPECT_EQ(UIComponentExtention::DOFade(static_cast<platform::uikit::CanvasGroup*>(nullptr), 1, 1), nullptr);
}

TEST_F(UIComponentExtentionTest, SizeDeltaTweenUsesTheGivenEase) {
    auto* rect = MakeRect("box", {100, 100});
    auto tween = UIComponentExtention::DOSizeDelta(rect, 300, 50, 1, Ease::Linear);
    Step(2, 0.25);
    // Half of the second has passed, so width is 100 + 200 / 2 = 200 and height is 100 - 50 / 2 =
    // 75; the axes move independently.
    EXPECT_EQ(rect->sizeDelta(), (Vector2{200, 75}));
    Step(2, 0.25);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 50}));
    EXPECT_EQ(UIComponentExtention::DOSizeDelta(nullptr, 1, 1, 1, Ease::Linear), nullptr);
}

TEST_F(UIComponentExtentionTest, SpriteRendererSizeAndWhiteTintWithAlpha) {
    auto* renderer = SceneObject::Create("sprite")->AddComponent<platform::engine::SpriteRenderer>();
    // A colour other than white, so the checks below show that setting alpha also replaces red,
    // green and blue with 1.
    renderer->SetColor({0.2f, 0.3f, 0.4f, 1});
    UIComponentExtention::SetSize(renderer, 2.5f, 4);
    EXPECT_EQ(renderer->size(), (Vector2{2.5f, 4}));
    UIComponentExtention::SetSpriteRendererAlpha(renderer, 0.25f);
    const auto c = renderer->color();
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 1);
    EXPECT_EQ(c.b, 1);
    EXPECT_EQ(c.a, 0.25f);
    UIComponentExtention::SetSpriteRendererAlpha(nullptr, 0.5f);
    UIComponentExtention::SetSize(nullptr, 1, 1);
}

}  // namespace
