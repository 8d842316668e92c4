// The show item of the mask template: cursor directions, ring scale, ring tip and arrows.
#include <cmath>

#include "GuideFixture.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/render/ParticleSystem.h"
#include "world/guides/GuideShowItem.h"

namespace {
using KDV::UI::GuideShowItem;

// Checks the show item on its own, taken straight from the mask prefab with no mask logic around
// it. SetUp prepares the engine, loads the prefab and keeps the item in show, which the tests then
// drive directly. Visibility is read from the active flag of each part's scene object. Tests of
// the tip and the slide step the clock, because those effects end or repeat with time, while the
// others see their result at once.
struct GuideShowItemTest : kdvtest::GuideFixture {
    GuideShowItem* show = nullptr;
    void SetUp() override {
        GuideFixture::SetUp();
        SceneObject* obj = KDV::UI::UIManager::Instance()->GetItemSync("UI_Item/GuideMask.prefab");
        // A fatal failure here makes the test framework skip the test body, so show is not null
        // when a test runs.
        ASSERT_NE(obj, nullptr);
        show = obj->GetComponent<GuideShowItem>();
        ASSERT_NE(show, nullptr);
        // A burst of 1 s sets when the ring tip hides and keeps the waits short.
        show->ringTip->sceneObject()->GetComponentInChildren<platform::engine::ParticleSystem>(true)->main.duration = 1;
    }
    bool Active(const GuideShowItem::RectRef& r) { return r->sceneObject()->activeSelf(); }
};

TEST_F(GuideShowItemTest, StartsHiddenAndRemembersTheHand) {
    EXPECT_FALSE(Active(show->cursor));
    EXPECT_FALSE(Active(show->ring));
    EXPECT_FALSE(Active(show->ringTip));
    for (const auto& a : show->arrowList) EXPECT_FALSE(Active(a));
    ASSERT_TRUE(show->handContainer);
    EXPECT_EQ(show->startPos, (Vector2{20, -20}));
}

TEST_F(GuideShowItemTest, CursorDirectionsTable) {
    struct Case {
        int direction;
        Vector3 euler;
    };
    // Directions 1 to 4 have their own angle. Values outside that range, here 0 and 5, turn the
    // cursor to {1, 1, 1} degrees.
    const Case cases[] = {{1, {0, 0, 180}}, {2, {0, 0, 60}}, {3, {0, 0, 240}},
                          {4, {0, 0, 0}},   {0, {1, 1, 1}},  {5, {1, 1, 1}}};
    show->ShowCursorAt({10, 20});
    for (const auto& c : cases) {
        // Enlarged before each case, so the check for scale 1 proves that this call reset it and
        // not an earlier one.
        show->cursor->SetLocalScale({2, 2, 2});
        show->ChangeCursorDirection(c.direction);
        EXPECT_EQ(show->cursor->localScale(), (Vector3{1, 1, 1})) << c.direction;
        const auto want = platform::engine::math::Euler(c.euler);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(show->cursor->localRotation(), want)), 1.0f, 1e-5f)
            << "direction " << c.direction;
    }
    show->HideCursor();
    show->cursor->SetLocalScale({2, 2, 2});
    show->ChangeCursorDirection(1);
    EXPECT_EQ(show->cursor->localScale(), (Vector3{2, 2, 2})) << "a hidden cursor is not turned";
}

TEST_F(GuideShowItemTest, RingHasOneScaleAndHidingItTakesTheTip) {
    for (float r : {1.0f, 60.0f, 500.0f}) {
        // The radius has no effect on the scale: 1, 60 and 500 all give 70.
        show->ShowRingAt({5, 5}, r);
        EXPECT_EQ(show->ring->localScale(), (Vector3{70, 70, 70}));
    }
    show->ShowRingTip();
    EXPECT_TRUE(Active(show->ringTip));
    EXPECT_EQ(show->ringTip->anchoredPosition(), (Vector2{5, 5}));
    show->HideRing();
    EXPECT_FALSE(Active(show->ring));
    EXPECT_FALSE(Active(show->ringTip));
}

TEST_F(GuideShowItemTest, RingTipHidesAfterTheBurstAndIsNotRestarted) {
    show->ShowRingAt({0, 0}, 1);
    show->ShowRingTip();
    StepSeconds(0.6);
    show->ShowRingTip();  // still showing: no restart
    show->ring->SetAnchoredPosition({30, 40});
    StepSeconds(0.2);
    EXPECT_EQ(show->ringTip->anchoredPosition(), (Vector2{30, 40})) << "follows the ring";
    // At 1.2 s the tip is gone. Had the second call at 0.6 s restarted the burst, it would have
    // lasted until 1.6 s.
    StepSeconds(0.4);
    EXPECT_FALSE(Active(show->ringTip)) << "hidden one burst after the first start";
}

TEST_F(GuideShowItemTest, HidingAHiddenCursorOrRingStopsNoAnimation) {
    auto* anim = show->cursor->sceneObject()->GetComponent<platform::engine::Animation>();
    show->ShowCursor();
    show->PlayCursorAnim();
    EXPECT_TRUE(anim->isPlaying());
    show->HideCursor();
    EXPECT_FALSE(anim->isPlaying());
    // Started again while the cursor is hidden. The next HideCursor finds nothing to hide and
    // leaves the animation alone.
    anim->Play();
    show->HideCursor();
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(GuideShowItemTest, ArrowsShowOneAtATimeAndNoneHidesAll) {
    show->ShowArrow(GuideArrowType::RADAR, {1, 2}, {0, 0, 45});
    EXPECT_FALSE(Active(show->arrowList[0]));
    EXPECT_TRUE(Active(show->arrowList[1]));
    EXPECT_EQ(show->arrowList[1]->anchoredPosition(), (Vector2{1, 2}));
    show->ShowArrow(GuideArrowType::NONE, {0, 0}, {0, 0, 0});
    for (const auto& a : show->arrowList) EXPECT_FALSE(Active(a));
}

TEST_F(GuideShowItemTest, SlideLoopsAndEachPassStartsAfresh) {
    show->ShowCursor();
    // The move takes 0.8 s and -1 repeats it without end. At 1.2 s the cursor rests at 300, at 1.7
    // s the hand has faded, and by 2.3 s a new pass runs with the hand opaque again.
    show->MoveCursor({0, 0}, {300, 0}, 0.8f, -1);
    StepSeconds(1.2);
    EXPECT_NEAR(show->cursor->anchoredPosition().x, 300, 1e-2);
    auto* hand = show->handContainer->sceneObject()->GetComponentInChildren<platform::uikit::Image>(true);
    StepSeconds(0.5);
    EXPECT_LT(hand->color().a, 0.1f);
    StepSeconds(0.6);
    EXPECT_LT(show->cursor->anchoredPosition().x, 300) << "the next pass began at the start";
    EXPECT_FLOAT_EQ(hand->color().a, 1);
}

}  // namespace
