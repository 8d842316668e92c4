/*
 * Plays pointer gestures on a UIEventTrigger and checks which of its actions run, how often and in
 * what order. SetUp puts a recorder in eight action slots, and each call adds a name to seen; some
 * tests overwrite a slot with their own counter. Clicks are held back for an interval after the
 * last counted one, so tests that tap more than once step time in between.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "UiInputFixture.h"
#include "ui/input/UIEventTrigger.h"

using namespace uiinput;

namespace {

using Action = Delegate<PointerEventData*>;

struct UIEventTriggerTest : UiInputFixture {
    SceneObject* obj = nullptr;
    UIEventTrigger* trigger = nullptr;
    std::vector<std::string> seen;
    const Vector2 centre{500, 500};

    void SetUp() override {
        obj = Touchable("target", centre);
        trigger = UIEventTrigger::Add(&obj->transform(), true);
        Record(trigger->onPointerDown, "down");
        Record(trigger->onPointerUp, "up");
        Record(trigger->onPointerClick, "click");
        Record(trigger->onPointerEnter, "enter");
        Record(trigger->onPointerExit, "exit");
        Record(trigger->onBeginDrag, "begin");
        Record(trigger->onDrag, "drag");
        Record(trigger->onEndDrag, "end");
        Step(4);  // past the first click interval of the game
    }
    // Assigns the slot, so it replaces what was there instead of adding to it; name is captured by
    // value because the action outlives this call.
    void Record(UIEventTrigger::PointerAction& action, std::string name) {
        action = Action::FromCallable([this, name](PointerEventData*) { seen.push_back(name); });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(seen.begin(), seen.end(), name)); }
};

TEST_F(UIEventTriggerTest, ATapForwardsEnterDownUpClickExitInOrder) {
    Tap(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(UIEventTriggerTest, ClicksAreSpacedByTheIntervalOnUnscaledTime) {
    f.engine->time().timeScale = 0;  // the spacing ignores the time scale
    Tap(centre, 0.1);
    Step(1, 0.2);
    Tap(centre, 0.1);  // 0.4 s after the first release
    EXPECT_EQ(Count("up"), 2);
    EXPECT_EQ(Count("click"), 1);
    // The refused release does not restart the interval: the next one comes only 0.3 s after it,
    // less than the 0.4 s refused above, and still counts.
    Step(1, 0.1);
    Tap(centre, 0.1);  // 0.7 s after the counted click
    EXPECT_EQ(Count("click"), 2);
}

TEST_F(UIEventTriggerTest, ADragEndingOnTheObjectGivesNoClickButStillUp) {
    Down(centre);
    // The first move raises both begin and drag. The release is only 10 pixels from the press, but
    // a drag has taken place, so the click is dropped.
    MoveTo({530, 500});
    MoveTo({510, 500});
    Up({510, 500});
    EXPECT_EQ(Count("begin"), 1);
    EXPECT_EQ(Count("drag"), 2);
    EXPECT_EQ(Count("end"), 1);
    EXPECT_EQ(Count("up"), 1);
    EXPECT_EQ(Count("click"), 0);
}

TEST_F(UIEventTriggerTest, AReleaseOffTheObjectStillClicksForThePressThatBeganHere) {
    // Half the size is now 4 pixels, so a release 6 pixels to the side is outside.
    obj->GetComponent<RectTransform>()->SetSizeDelta({8, 8});
    Step();
    Down(centre);
    Up(centre + Vector2{6, 0});  // off the object, but not far enough to be a drag
    EXPECT_EQ(Count("click"), 1);
    EXPECT_EQ(Count("exit"), 1);
}

TEST_F(UIEventTriggerTest, LeavingAndComingBackGivesExitAndEnterOnceEach) {
    auto* child = Touchable("child", {500, 500}, {50, 50});
    child->transform().SetParent(&obj->transform(), true);
    Down({400, 500});
    MoveTo({500, 500});  // onto the child: still inside the trigger's object
    MoveTo({900, 900});
    MoveTo({400, 500});
    Up({400, 500});
    // Enter comes with the press and with the return, exit with the move away and with the
    // release; moving onto the child counts as neither.
    EXPECT_EQ(Count("enter"), 2);
    EXPECT_EQ(Count("exit"), 2);
}

TEST_F(UIEventTriggerTest, AddReturnsTheExistingTriggerAndOverwritesIsBlockEvent) {
    EXPECT_EQ(UIEventTrigger::Add(&obj->transform(), false), trigger);
    EXPECT_FALSE(trigger->isBlockEvent);
    EXPECT_EQ(obj->GetComponents<UIEventTrigger>().size(), 1u);
    EXPECT_EQ(UIEventTrigger::Add(&obj->transform(), true), trigger);
    EXPECT_TRUE(trigger->isBlockEvent);
    EXPECT_EQ(UIEventTrigger::Add(nullptr, true), nullptr);
}

TEST_F(UIEventTriggerTest, ClickActionsCombineAndRemoveOneAtATime) {
    int a = 0, b = 0;
    // Removes the recorder from SetUp, so only the two counters are combined.
    trigger->onPointerClick = nullptr;
    auto first = Action::FromCallable([&](PointerEventData*) { ++a; });
    auto second = Action::FromCallable([&](PointerEventData*) { ++b; });
    trigger->AddPointerClickEvent(first);
    trigger->AddPointerClickEvent(second);
    trigger->AddPointerClickEvent(first);
    Tap(centre);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // Takes out one of the two entries of first, so the next tap adds one to a and one to b.
    trigger->RemovePointerClickEvent(first);
    Step(4);
    Tap(centre);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    trigger->RemovePointerClickEvent(first);
    trigger->RemovePointerClickEvent(second);
    trigger->RemovePointerClickEvent(second);  // not there: nothing
    Step(4);
    Tap(centre);
    EXPECT_EQ(a + b, 5);
}

TEST_F(UIEventTriggerTest, SelectionIsForwardedUntilAPressElsewhere) {
    int selects = 0, updates = 0;
    trigger->onSelect = Delegate<BaseEventData*>::FromCallable([&](BaseEventData*) { ++selects; });
    trigger->onUpdateSelect = Delegate<BaseEventData*>::FromCallable([&](BaseEventData*) { ++updates; });
    events->SetSelectedGameObject(obj);
    // Selecting the object that is already selected raises nothing.
    events->SetSelectedGameObject(obj);
    EXPECT_EQ(selects, 1);
    Step(3);
    EXPECT_EQ(updates, 3);
    Tap({900, 900});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // Read after the tap, because updates may still have run during its two frames.
    const int before = updates;
    Step(3);
    EXPECT_EQ(updates, before);
}

}  // namespace
