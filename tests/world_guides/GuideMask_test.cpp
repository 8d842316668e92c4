// The tutorial mask over real interface controls: hole placement and smoothing, the pass-
// through of taps inside the hole only, force and soft guides, closing and what is left.
#include <cmath>

#include "GuideFixture.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/guides/CursorDirection.h"
#include "world/guides/GuideMaskItem.h"
#include "world/guides/GuideShowItem.h"

namespace {
using KDV::UI::GuideMask;
using platform::engine::TouchPhase;

// Drives the tutorial mask through the static GuideMask calls and checks the live GuideMaskItem
// and GuideShowItem behind them. Each test opens a mask by node, control or position, feeds it
// taps, raw touches or engine steps, then reads hole values, visibility and counters. The counters
// are raised by delegates that capture the fixture and keep use of the target, game clicks,
// background taps and breaks apart. Taps use interface units around the screen centre; raw touches
// use pixels, where {540, 1200} is that centre. After a forced close the engine must step before
// leftover objects are counted.
struct GuideMaskTest : kdvtest::GuideFixture {
    int used = 0, gameClicks = 0, bg = 0, breaks = 0;
    Delegate<> Used() {
        return Delegate<>::FromCallable([this] { ++used; });
    }
    Delegate<> Bg() {
        return Delegate<>::FromCallable([this] { ++bg; });
    }
    GuideMaskItem* Item() { return GuideMask::GetItem(); }
    // The centre {100, 200} and the size 200 by 100 fix the numbers expected by the hole tests.
    // The listener counts clicks that the button itself receives, separately from the mask's own
    // callback.
    platform::uikit::Button* GameButton() {
        auto* b = AddControl<platform::uikit::Button>("Btn", {100, 200}, {200, 100});
        b->onClick.AddListener([this] { ++gameClicks; });
        return b;
    }
};

TEST_F(GuideMaskTest, HoleStartsAtTheFarthestCornerAndShrinksOntoTheButton) {
    GameButton();
    GuideMask::ShowGuideMaskByNode("Panel/Btn", Used());
    GuideMaskItem* item = Item();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(GuideMask::IsGuideMaskShowed());
    EXPECT_NEAR(item->fingerCenter.x, 100, 1e-3);
    EXPECT_NEAR(item->fingerCenter.y, 200, 1e-3);
    const auto center = item->material->GetVector("_Center");
    EXPECT_NEAR(center.x, 100, 1e-2);
    EXPECT_NEAR(center.y, 200, 1e-2);
    EXPECT_EQ(center.z, 0);
    // On a 1080 by 2400 panel the corner farthest from {100, 200} is {-540, -1200}, so the offsets
    // are 640 and 1400 and the hole starts at about 1539.
    const float farthest = std::sqrt(640.0f * 640.0f + 1400.0f * 1400.0f);
    EXPECT_NEAR(item->current, farthest, 0.5);
    EXPECT_NEAR(item->material->GetFloat("_Silder"), farthest, 0.5);
    // The value is used as a radius: half the diagonal of the 200 by 100 button, about 111.8, so
    // the circle just reaches the button's corners.
    EXPECT_NEAR(item->diameter, std::sqrt(200.0f * 200.0f + 100.0f * 100.0f) / 2, 1e-2);
    EXPECT_EQ(item->maskImage->material(), item->material) << "the mask image draws with the mask's own copy";

    Step(3);
    EXPECT_LT(item->current, farthest) << "shrinks frame by frame";
    EXPECT_GT(item->current, item->diameter);
    StepSeconds(1.5);
    EXPECT_NEAR(item->current, item->diameter, 0.5);
}

TEST_F(GuideMaskTest, HoleFollowsAMovingTarget) {
    auto* button = GameButton();
    GuideMask::ShowGuideMaskByNode("Panel/Btn", Used());
    // The target moves after the mask has opened, so the new centre can only appear if the
    // position is read again on the next frame. The cast is needed because the anchored position
    // belongs to RectTransform.
    dynamic_cast<platform::uikit::RectTransform*>(&button->transform())->SetAnchoredPosition({-300, -50});
    Step(1);
    EXPECT_NEAR(Item()->fingerCenter.x, -300, 1e-3);
    EXPECT_NEAR(Item()->material->GetVector("_Center").y, -50, 1e-2);
}

TEST_F(GuideMaskTest, HoleRadiusNeverFallsBelowSixty) {
    // The requested radius of 10 lies below the floor. Two seconds let the shrinking finish, so
    // the value read is the final 60, the same in the item and in the material.
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 10);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Item()->current, 60);
    EXPECT_FLOAT_EQ(Item()->material->GetFloat("_Silder"), 60);
}

TEST_F(GuideMaskTest, TapInsideTheHoleReachesTheButtonAndClosesTheMask) {
    GameButton();
    GuideMask::ShowGuideMaskByNode("Panel/Btn", Used());
    SceneObject* maskObj = GuideMask::guideMask.Get();
    Tap({100, 200});
    EXPECT_EQ(gameClicks, 0) << "taps in the first 0.2 s stay on the mask";
    EXPECT_EQ(used, 0);
    StepSeconds(0.3);
    Tap({-400, -900});
    EXPECT_EQ(gameClicks, 0) << "a tap outside the hole stays on the mask";
    EXPECT_TRUE(GuideMask::IsGuideMaskShowed());
    // One tap serves both sides: the button gets its own click and the mask's callback runs once,
    // after which the mask is gone without a further step in the test.
    Tap({100, 200});
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
    EXPECT_EQ(CountInScene<GuideMaskItem>(), 0);
    (void)maskObj;
}

TEST_F(GuideMaskTest, ToggleOnlyCountsWhenSwitchedOn) {
    auto* toggle = AddControl<platform::uikit::Toggle>("Tog", {0, 0}, {100, 100});
    // Set without notifying, so the only change the mask can see is the switch to off below, which
    // must not count as a use.
    toggle->SetIsOnWithoutNotify(true);
    GuideMask::ShowGuideMaskByUIButton(toggle->sceneObject(), Used());
    toggle->SetIsOn(false);
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(GuideMask::IsGuideMaskShowed());
    GuideMask::DoClickCallBack();
    EXPECT_EQ(used, 1);
    Step(1);
    EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
}

TEST_F(GuideMaskTest, MissingOrEventlessNodesWarnAndShowNothing) {
    // An image has no click event, so this node is found but refused, with a different warning
    // from the one for a path that leads nowhere.
    AddControl<platform::uikit::Image>("Plain", {0, 0}, {10, 10});
    GuideMask::ShowGuideMaskByNode("Panel/Nope", Used());
    EXPECT_TRUE(LogHas("【引导遮罩节点无法找到】Panel/Nope"));
    GuideMask::ShowGuideMaskByNode("Panel/Plain", Used());
    EXPECT_TRUE(LogHas("【引导遮罩节点没有事件】Panel/Plain"));
    GuideMask::ShowGuideMaskByUIButton(nullptr, Used());
    EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
    EXPECT_EQ(CountInScene<GuideMaskItem>(), 0);
}

TEST_F(GuideMaskTest, PositionMaskInForceGuideOnlyReportsBackgroundTaps) {
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    // Taps in the first 0.2 s are held back, so the test waits them out. The tap at the centre and
    // the one about 424 away, outside the radius of 100, both count as background taps, and
    // neither closes the mask.
    StepSeconds(0.3);
    Tap({0, 0});
    Tap({300, 300});
    EXPECT_EQ(bg, 2);
    EXPECT_TRUE(GuideMask::IsGuideMaskShowed());
}

TEST_F(GuideMaskTest, ForceDestroyRunsTheBreakCallbackOnlyWhenAsked) {
    for (bool isBreak : {true, false}) {
        GameButton();
        GuideMask::ShowGuideMaskByNode("Panel/Btn", Used());
        // Cleared on each pass, so the second one expects 0 and not a count left by the first. A
        // forced close is no use of the target, so the use callback stays silent either way.
        breaks = 0;
        GuideMask::SetBreakGuideMaskCallback(Delegate<>::FromCallable([this] { ++breaks; }));
        GuideMask::ForceDestroyGuideMask(isBreak);
        EXPECT_EQ(breaks, isBreak ? 1 : 0);
        EXPECT_EQ(used, 0);
        EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
        Step(1);
        EXPECT_EQ(CountInScene<GuideMaskItem>(), 0);
    }
}

TEST_F(GuideMaskTest, SoftGuideClosesOnTheFirstTouchAndReportsTheTapOnce) {
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    // This makes the guide soft: the image no longer takes taps, so the mask has to follow the
    // touches in the engine input instead.
    GuideMask::SetMaskRaycast(false);
    EXPECT_FALSE(Item()->maskImage->raycastTarget());
    Touch(TouchPhase::Began, {540, 1200});
    Step(1);
    Touch(TouchPhase::Ended, {540, 1200});
    Step(1);
    // A further step before the touch list is cleared, to show that the same release is not
    // reported a second time.
    Step(1);
    fx.engine->input().touches.clear();
    EXPECT_EQ(bg, 1);
    Step(1);
    EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
}

TEST_F(GuideMaskTest, SoftGuideClosesWhenTheTouchMovesAway) {
    int breaks2 = 0;
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    GuideMask::SetBreakGuideMaskCallback(Delegate<>::FromCallable([&] { ++breaks2; }));
    GuideMask::SetMaskRaycast(false);
    Touch(TouchPhase::Began, {540, 1200});
    Step(1);
    Touch(TouchPhase::Moved, {542, 1201});
    Step(1);
    EXPECT_TRUE(GuideMask::IsGuideMaskShowed()) << "a small quick move is still a tap";
    // Now 20 pixels from where the touch began, which is too far for a tap. The mask closes
    // through the break callback and the background callback is not run.
    Touch(TouchPhase::Moved, {560, 1200});
    Step(2);
    fx.engine->input().touches.clear();
    Step(1);
    EXPECT_FALSE(GuideMask::IsGuideMaskShowed());
    EXPECT_EQ(breaks2, 1);
    EXPECT_EQ(bg, 0);
}

TEST_F(GuideMaskTest, SecondMaskLeavesTheFirstUntilItCloses) {
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    SceneObject* first = GuideMask::guideMask.Get();
    GuideMask::ShowGuideMaskByUIPosition({10, 10}, Bg(), 100);
    EXPECT_NE(GuideMask::guideMask.Get(), first);
    EXPECT_EQ(CountInScene<GuideMaskItem>(), 2);
    // The static reference now points to the second mask, so only that one is destroyed.
    GuideMask::ForceDestroyGuideMask(false);
    Step(1);
    EXPECT_EQ(CountInScene<GuideMaskItem>(), 1) << "the older one stays";
}

TEST_F(GuideMaskTest, RingTipTimerAndTapsAwayFromTheHole) {
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    GuideMask::ShowFinger_Click(static_cast<int>(CursorDirection::TOP_RIGHT));
    auto* show = GuideMask::guideMask->GetComponent<KDV::UI::GuideShowItem>();
    // A burst of 1 s lets each wait of 1.2 s outlast it. The tip shows at the start, is hidden by
    // 1.2 s, returns at about 5 s and is hidden again by 6.4 s.
    show->ringTip->sceneObject()->GetComponentInChildren<platform::engine::ParticleSystem>(true)->main.duration = 1;
    // Live and pending timers are added up so that a timer counts in whichever state it is. The
    // same sum after closing must not be larger.
    const size_t timers = Timer::Instance()->LiveCount() + Timer::Instance()->PendingCount();
    Step(2);
    EXPECT_TRUE(show->cursor->sceneObject()->activeSelf());
    EXPECT_NEAR(show->cursor->localEulerAngles().z, 60, 1e-3);
    EXPECT_TRUE(show->ring->sceneObject()->activeSelf());
    EXPECT_TRUE(show->ringTip->sceneObject()->activeSelf()) << "force guide: first tip at once";
    StepSeconds(1.2);
    EXPECT_FALSE(show->ringTip->sceneObject()->activeSelf());
    StepSeconds(4);
    EXPECT_TRUE(show->ringTip->sceneObject()->activeSelf()) << "5 s later";
    StepSeconds(1.2);
    // This point is about 894 from a hole of radius 100, and the next regular tip is not due until
    // about 10 s, so the tip that appears comes from this tap.
    Tap({400, 800});
    Step(1);
    EXPECT_TRUE(show->ringTip->sceneObject()->activeSelf()) << "a tap away from the hole asks for a tip";
    EXPECT_EQ(bg, 1);
    GuideMask::ForceDestroyGuideMask(false);
    Step(1);
    EXPECT_LT(Timer::Instance()->LiveCount() + Timer::Instance()->PendingCount(), timers + 1)
        << "the ring-tip timer is returned";
}

TEST_F(GuideMaskTest, SlideShowsArrowAndEffectAndTheEffectGoesWithTheMask) {
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    GuideMask::ShowFinger_EliminateSlide({0, 0}, {200, 0}, {5, 6, 7}, 3);
    GuideMaskItem* item = Item();
    ASSERT_TRUE(item->effect);
    // The test keeps its own reference because the item that holds the effect is destroyed before
    // the last check, where this reference has to turn false.
    platform::engine::Ref<SceneObject> effect = item->effect.Get();
    EXPECT_EQ(effect->transform().position(), (Vector3{5, 6, 7}));
    EXPECT_NEAR(effect->transform().eulerAngles().y, 0, 1e-3) << "horizontal slide";
    auto* show = GuideMask::guideMask->GetComponent<KDV::UI::GuideShowItem>();
    EXPECT_TRUE(show->arrowList[0]->sceneObject()->activeSelf());
    EXPECT_FALSE(show->arrowList[1]->sceneObject()->activeSelf());
    EXPECT_NEAR(show->arrowList[0]->eulerAngles().z, 180, 1e-2);
    // Straight down gives 270 and not -90, so a downward slide has a positive angle.
    EXPECT_FLOAT_EQ(item->GetAngle({0, 0}, {0, -1}), 270);
    Step(2);
    EXPECT_TRUE(show->cursor->sceneObject()->activeSelf());
    GuideMask::ShowFinger_RadarSlide({0, 0}, {0, 100}, 3);
    EXPECT_TRUE(show->arrowList[1]->sceneObject()->activeSelf());
    GuideMask::ForceDestroyGuideMask(false);
    Step(1);
    EXPECT_FALSE(effect) << "the effect goes with the mask";
}

TEST_F(GuideMaskTest, AnEffectArrivingAfterTheMaskClosedIsDropped) {
    // Holds the effect back, so the mask is already closed by the time it can arrive.
    patchReady = false;
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    GuideMask::ShowFinger_EliminateSlide_PuzzleMaze({0, 0}, {0, 100}, {1, 1, 1}, true, 3);
    GuideMask::ForceDestroyGuideMask(false);
    Step(20);
    // Objects already being destroyed are passed over, since only a live effect would be a
    // leftover.
    for (const auto& obj : fx.engine->objects())
        EXPECT_FALSE(!obj->IsDestroying() && obj->name() == "EliminateSlideEff");
}

TEST_F(GuideMaskTest, HideCursorAndRingDoNothingWithoutTheShowItemReference) {
    GuideMask::ShowGuideMaskByUIPosition({0, 0}, Bg(), 100);
    GuideMask::ShowFinger_Click(3);
    Step(2);
    GuideMask::HideCursor();
    GuideMask::HideRing();
    auto* show = GuideMask::guideMask->GetComponent<KDV::UI::GuideShowItem>();
    EXPECT_TRUE(show->cursor->sceneObject()->activeSelf());
    EXPECT_TRUE(show->ring->sceneObject()->activeSelf());
}

}  // namespace
