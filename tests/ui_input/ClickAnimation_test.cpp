/*
 * Plays presses, releases and leaves on a button and checks the scale that ClickAnimation's tweens
 * end at. SetUp's first frame must run before any press, because the component takes its
 * UIEventTrigger there. Later frames are stepped until the tweens are over, so the tests check end
 * values and not the path.
 */
#include "ui/input/ClickAnimation.h"
#include "UiInputFixture.h"
#include "ui/input/UIEventTrigger.h"

using namespace uiinput;

namespace {

struct ClickAnimationTest : UiInputFixture {
    SceneObject* obj = nullptr;
    ClickAnimation* anim = nullptr;
    const Vector2 centre{500, 500};

    void SetUp() override {
        obj = Touchable("button", centre);
        anim = obj->AddComponent<ClickAnimation>();
        // None of the axes is 1 and z differs from x and y, so a tween that scaled z or went back
        // to unit scale would show.
        anim->baseScale = {2, 2, 3};
        obj->transform().SetLocalScale(anim->baseScale);
        Step(1, 0.05);  // first frame: takes the trigger
    }
    Vector3 Scale() const { return obj->transform().localScale(); }
};

void ExpectScale(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(ClickAnimationTest, PressShrinksAndReleaseRestores) {
    ASSERT_TRUE(anim->uiEventTrigger);
    EXPECT_TRUE(anim->uiEventTrigger->isBlockEvent);
    Down(centre, 0.05);
    Step(4, 0.05);
    ExpectScale(Scale(), {1.6f, 1.6f, 3});  // x and y to 80 %, z kept
    Up(centre, 0.05);
    Step(5, 0.05);
    ExpectScale(Scale(), {2, 2, 3});
}

TEST_F(ClickAnimationTest, LeavingTheObjectRestoresItWhileStillPressed) {
    Down(centre, 0.05);
    Step(4, 0.05);
    MoveTo({900, 900}, 0.05);
    Step(5, 0.05);
    ExpectScale(Scale(), {2, 2, 3});
}

TEST_F(ClickAnimationTest, APressRightAfterAReleaseEndsShrunk) {
    Down(centre, 0.05);
    Up(centre, 0.05);    // release tween, 0.2 s
    // Counted from the release, the press would end at about 0.16 s and the release at 0.2 s, so a
    // release tween left running would have the last word.
    Down(centre, 0.01);  // the press tween (0.15 s) would end before the release tween
    Step(10, 0.05);
    ExpectScale(Scale(), {1.6f, 1.6f, 3});
}

TEST_F(ClickAnimationTest, DestroyingItClearsTheTriggersPressAndReleaseActions) {
    UIEventTrigger* trigger = anim->uiEventTrigger.Get();
    int others = 0;
    // Replaces the component's own release action, yet destroying the component clears this slot
    // too.
    trigger->onPointerUp = Delegate<PointerEventData*>::FromCallable([&](PointerEventData*) { ++others; });
    trigger->onPointerClick = Delegate<PointerEventData*>::FromCallable([&](PointerEventData*) { ++others; });
    SceneObject::DestroyImmediate(anim);
    EXPECT_FALSE(trigger->onPointerDown);
    EXPECT_FALSE(trigger->onPointerUp);
    EXPECT_FALSE(trigger->onPointerExit);
    EXPECT_TRUE(trigger->onPointerClick);
    // One second passes so that the tap falls outside the click interval.
    Step(4);
    Tap(centre);
    EXPECT_EQ(others, 1);  // only the click is left
    ExpectScale(Scale(), {2, 2, 3});
}

}  // namespace
