/*
 * Drives ButtonEx with simulated touches and counts the events it raises: click, double click,
 * long press and pointer up. Down, MoveTo, Up and Tap feed the touch, while Step advances frames
 * of 0.25 s, on which the long press is timed. The last test builds the button from a template
 * instead and invokes its event directly.
 */
#include <nlohmann/json.hpp>

#include "UiInputFixture.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/input/ButtonEx.h"
#include "ui/input/UIInputComponentTypes.h"

using namespace uiinput;

namespace {

struct ButtonExTest : UiInputFixture {
    SceneObject* obj = nullptr;
    ButtonEx* button = nullptr;
    int clicks = 0, doubles = 0, longs = 0, ups = 0;
    const Vector2 centre{500, 500};
    const Vector2 outside{900, 900};

    void SetUp() override {
        obj = Touchable("button", centre);
        button = obj->AddComponent<ButtonEx>();
        // These are run-time listeners. They count calls but do not switch double-click detection
        // on, which takes a persistent listener.
        button->onClick.AddListener([this] { ++clicks; });
        button->onDoubleClick.AddListener([this] { ++doubles; });
        button->onLongPress.AddListener([this] { ++longs; });
        button->onPointerUp.AddListener([this] { ++ups; });
        Step();
    }
};

TEST_F(ButtonExTest, LongPressFiresOnTheFirstFrameAfterTheThresholdAndSuppressesTheClick) {
    Down(centre);
    Step(4);  // held exactly 1 s: not yet
    EXPECT_EQ(longs, 0);
    EXPECT_TRUE(button->my_isStartPress);
    // The hold must exceed the threshold: four frames make 1.0 s, the fifth makes 1.25 s and
    // fires. Firing ends the timing, so the eight further frames cannot fire again.
    Step();
    EXPECT_EQ(longs, 1);
    EXPECT_TRUE(button->my_longPressTrigger);
    EXPECT_FALSE(button->my_isStartPress);
    Step(8);
    EXPECT_EQ(longs, 1);  // once per press
    Up(centre);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);

    // The next press starts over and a short one clicks again.
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longs, 1);
    EXPECT_EQ(ups, 2);
}

TEST_F(ButtonExTest, LongPressFollowsTheTimeScale) {
    f.engine->time().timeScale = 0.5;
    Down(centre);
    Step(8);  // 2 s of real time = 1 s of game time since the press
    EXPECT_EQ(longs, 0);
    // The ninth frame brings game time to 1.125 s, past the threshold.
    Step();
    EXPECT_EQ(longs, 1);
}

TEST_F(ButtonExTest, AFingerThatLeavesCannotLongPressEvenWhenItComesBack) {
    Down(centre);
    MoveTo(outside);
    MoveTo(centre);
    // Two seconds would be ample for a long press, but leaving ended the timing and coming back
    // does not restart it.
    Step(8);
    EXPECT_EQ(longs, 0);
    Up(centre);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);  // released over the button that took the press
}

TEST_F(ButtonExTest, RunTimeDoubleClickListenersNeverMakeADoubleClick) {
    Tap(centre, 0.05);
    Tap(centre, 0.05);
    Tap(centre, 0.05);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(doubles, 0);
}

TEST_F(ButtonExTest, WithAPersistentListenerQuickClicksAlternateClickAndDoubleClick) {
    int persistent = 0;
    button->onDoubleClick.AddPersistentListener([&] { ++persistent; });
    Tap(centre, 0.05);
    Tap(centre, 0.05);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(persistent, 1);
    // The double click resets the count, so the third quick tap starts a new pair and is a plain
    // click.
    EXPECT_EQ(button->my_curClickTime, 0);
    Tap(centre, 0.05);
    EXPECT_EQ(clicks, 2);
    // Slower than the window: two normal clicks.
    Step(8);
    // The third tap was still waiting for a partner, but the 2 s pause outlasted the window, so
    // this tap does not complete a double click.
    Tap(centre, 0.05);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(doubles, 1);
}

TEST_F(ButtonExTest, NoClickWhenNotInteractableOrReleasedElsewhere) {
    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);  // the release is still told
    button->SetInteractable(true);
    Down(centre);
    MoveTo(outside);
    // The release goes to the button that took the press, even though the finger is elsewhere;
    // only the click depends on where it ends.
    Up(outside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 2);
}

TEST(ButtonExTemplate, TemplateCallsArePersistentListeners) {
    kdvtest::EngineFixture f;
    platform::uikit::UikitComponents::Register();
    // Both registrations must come before the template is instantiated, so that the type name
    // "ButtonEx" can be resolved.
    UIInputComponentTypes::Register();
    auto tree = platform::engine::Template::Parse(R"({
        "name": "Root",
        "components": [{"type": "ButtonEx", "fields": {
            "my_longPressTime": 2, "m_doubleClickTime": 0.5,
            "onDoubleClick": [{"target": {"ref": "Mark"}, "method": "SetActive", "argument": false}]}}],
        "children": [{"name": "Mark"}]
    })",
                                                  "button");
    ASSERT_TRUE(tree);
    SceneObject* root = tree->Instantiate();
    ASSERT_NE(root, nullptr);
    auto* b = root->GetComponent<ButtonEx>();
    EXPECT_EQ(b->my_longPressTime, 2);
    EXPECT_EQ(b->m_doubleClickTime, 0.5f);
    ASSERT_EQ(b->onDoubleClick.GetPersistentEventCount(), 1);
    // Invoking the event runs the call stored in the template, SetActive(false) on the child that
    // the reference names.
    b->onDoubleClick.Invoke();
    EXPECT_FALSE(root->transform().Find("Mark")->sceneObject()->activeSelf());

    const auto bad = platform::engine::Template::Parse(
        R"({"components": [{"type": "ButtonEx", "fields": {"onClick": [{"method": "Destroy"}]}}]})", "bad");
    // The unsupported method passes parsing. It is rejected at instantiation, which returns null
    // and logs the reason.
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->Instantiate(), nullptr);
    EXPECT_TRUE(f.log.Contains("unsupported call"));
}

}  // namespace
