// The older round or rectangular mask: shader values, the safe-area shift, the tap on the
// hole that closes it, and what the two static classes report.
#include <cmath>

#include "GuideFixture.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/uikit/Button.h"
#include "world/guides/CircleMask.h"
#include "world/guides/GuideShowItem.h"
#include "world/guides/MaskController.h"
#include "world/guides/RectMask.h"

namespace {
using KDV::UI::GuideMask;
using KDV::UI::GuideMask2;

// Checks the mask opened through GuideMask2, whose MaskController writes the hole's centre and
// size into a circle or rectangle material. Node supplies a button at {100, 200} as the target,
// and Controller fetches the component from the mask that GuideMask2 currently refers to, so it
// must be called after a mask is shown. The tests then read material values, tap the hole or close
// the mask. They also cover where GuideMask answers for, or closes, a mask opened by GuideMask2.
struct MaskControllerTest : kdvtest::GuideFixture {
    platform::engine::Transform* Node() {
        return &AddControl<platform::uikit::Button>("Node", {100, 200}, {50, 50})->transform();
    }
    MaskController* Controller() { return GuideMask2::guideMask->GetComponent<MaskController>(); }
};

TEST_F(MaskControllerTest, CircleOfRadiusHundredGetsItsHalfDiagonal) {
    GuideMask2::ShowGuideCircleMask(Node(), 100, 0.5f, 3);
    MaskController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->focusPosition.x, 100, 1e-3);
    EXPECT_NEAR(c->focusPosition.y, 200, 1e-3);
    EXPECT_EQ(c->mask->material(), c->circleMat);
    // The circle gets half the diagonal of a 100 by 100 square: the root of 20000 is 141.42, and
    // half of it is 70.71.
    EXPECT_NEAR(c->circleMat->GetFloat("_Slider"), 70.71f, 0.01f);
    const auto center = c->circleMat->GetVector("_Center");
    EXPECT_NEAR(center.x, 100, 1e-2);
    EXPECT_NEAR(center.y, 200, 1e-2);
    EXPECT_FLOAT_EQ(c->mask->color().a, 0.5f);
    EXPECT_TRUE(c->showItemData->showFingerClick && c->showItemData->showRing && c->showItemData->playAnim);
}

TEST_F(MaskControllerTest, RectGetsHalfExtents) {
    GuideMask2::ShowGuideRectMask(Node(), 300, 120, 0.8f, 1);
    MaskController* c = Controller();
    EXPECT_EQ(c->mask->material(), c->rectMat);
    // The shader takes half extents, so 300 by 120 becomes 150 and 60.
    EXPECT_NEAR(c->rectMat->GetFloat("_SliderX"), 150, 1e-3);
    EXPECT_NEAR(c->rectMat->GetFloat("_SliderY"), 60, 1e-3);
}

TEST_F(MaskControllerTest, CentreMovesDownByHalfTheSafeAreaInsets) {
    auto* node = Node();
    GuideMask2::ShowGuideCircleMask(node, 100, 0.5f, 3);
    const float plain = Controller()->circleMat->GetVector("_Center").y;
    const float top = root->GetSafeAreaTop() - root->GetSafeAreaBottom();
    // Only the difference of the insets counts. With 80 at the top and 20 at the bottom the centre
    // would move from 200 to 170.
    EXPECT_NEAR(plain, 200 - top / 2, 1e-2);
}

TEST_F(MaskControllerTest, TapOnTheHoleClosesTheMaskOnly) {
    int gameClicks = 0;
    auto* node = AddControl<platform::uikit::Button>("Node", {100, 200}, {50, 50});
    node->onClick.AddListener([&] { ++gameClicks; });
    GuideMask2::ShowGuideCircleMask(&node->transform(), 100, 0.5f, 3);
    // The cursor is checked after two frames and not straight after the call.
    Step(2);
    auto* show = GuideMask2::guideMask->GetComponent<KDV::UI::GuideShowItem>();
    EXPECT_TRUE(show->cursor->sceneObject()->activeSelf());
    EXPECT_EQ(show->cursor->anchoredPosition(), (Vector2{100, 200}));
    EXPECT_TRUE(GuideMask::IsGuideMaskShowed()) << "asks the older mask too";
    Tap({100, 200});
    Step(1);
    // Unlike the node mask of GuideMask, this one keeps the tap to itself: it closes, and the
    // button under the hole gets no click.
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(GuideMask2::IsGuideMaskShowed());
    EXPECT_EQ(CountInScene<MaskController>(), 0);
}

TEST_F(MaskControllerTest, DestroyTwiceActsOnceAndForceDestroyReachesIt) {
    GuideMask2::ShowGuideCircleMask(Node(), 100, 0.5f, 3);
    MaskController* c = Controller();
    GuideMask2::DestroyGuideMask();
    // Destruction is completed by the next step, so the controller can still be read here. The
    // flag is what lets the second call find the work already done.
    EXPECT_TRUE(c->isDestroy);
    GuideMask2::DestroyGuideMask();
    Step(1);
    EXPECT_EQ(CountInScene<MaskController>(), 0);

    GuideMask2::ShowGuideRectMask(Node(), 10, 10, 1, 2);
    GuideMask::ForceDestroyGuideMask(false);
    Step(1);
    EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
}

TEST_F(MaskControllerTest, SecondMaskMakesASecondObjectAndRingTipsComeEveryFiveSeconds) {
    GuideMask2::ShowGuideCircleMask(Node(), 100, 0.5f, 3);
    GuideMask2::ShowGuideCircleMask(Node(), 100, 0.5f, 3);
    EXPECT_EQ(CountInScene<MaskController>(), 2);
    auto* show = GuideMask2::guideMask->GetComponent<KDV::UI::GuideShowItem>();
    show->ringTip->sceneObject()->GetComponentInChildren<platform::engine::ParticleSystem>(true)->main.duration = 1;
    Step(2);
    // No tip shows at the start here, in contrast to a force guide of GuideMask. The first one
    // comes after 5 s, and its burst of 1 s is still running at 5.1 s.
    EXPECT_FALSE(show->ringTip->sceneObject()->activeSelf());
    StepSeconds(5.1);
    EXPECT_TRUE(show->ringTip->sceneObject()->activeSelf());
}

}  // namespace
