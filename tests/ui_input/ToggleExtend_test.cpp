/*
 * Checks that ToggleExtend shows activeNodes and hides inactiveNodes while its Toggle is on, and
 * the reverse while it is off. The node lists are filled before the first Step, because the toggle
 * refreshes its look on that frame and the nodes follow it. Later switches come from taps or from
 * SetIsOn.
 */
#include <vector>

#include "UiInputFixture.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/ToggleGroup.h"
#include "ui/input/ToggleExtend.h"

using namespace uiinput;

namespace {

struct ToggleExtendTest : UiInputFixture {
    SceneObject* Node(const char* name) { return SceneObject::Create(name); }
};

TEST_F(ToggleExtendTest, NodesFollowTheToggleFromItsFirstFrame) {
    auto* obj = Touchable("toggle", {500, 500});
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    // These graphics reach x = 200 at most, while the toggle begins at x = 400, so they cannot
    // catch its taps.
    auto* onGraphic = Touchable("on", {100, 100})->GetComponent<Image>();
    auto* offGraphic = Touchable("off", {100, 100})->GetComponent<Image>();
    toggle->SetGraphic(onGraphic);
    toggle->SetDeGraphic(offGraphic);
    SceneObject* a = Node("a");
    SceneObject* b = Node("b");
    SceneObject* c = Node("c");
    auto* extend = obj->AddComponent<ToggleExtend>();
    extend->activeNodes = {a, b};
    extend->inactiveNodes = {c};
    std::vector<bool> shown;
    toggle->onAnimationChanged.AddListener([&](bool on) { shown.push_back(on); });
    Step();  // the toggle refreshes its look at start
    EXPECT_EQ(extend->m_toggle.Get(), toggle);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(onGraphic->sceneObject()->activeSelf());
    EXPECT_TRUE(offGraphic->sceneObject()->activeSelf());

    Tap({500, 500});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(onGraphic->sceneObject()->activeSelf());
    EXPECT_FALSE(offGraphic->sceneObject()->activeSelf());
    // One entry comes from the refresh at start and one from the tap: the refresh is announced
    // even though the value did not change.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // The tap left a shown; if the destroyed component's listener stayed on the toggle, the next
    // switch would hide it.
    SceneObject::DestroyImmediate(extend);
    toggle->SetIsOn(false);
    EXPECT_TRUE(a->activeSelf());  // no longer listening
}

TEST_F(ToggleExtendTest, AnEmptySlotIsReportedAndStopsTheSwitchButNotTheToggle) {
    auto* obj = Touchable("toggle", {500, 500});
    auto* toggle = obj->AddComponent<Toggle>();
    auto* onGraphic = Touchable("on", {100, 100})->GetComponent<Image>();
    toggle->SetGraphic(onGraphic);
    SceneObject* a = Node("a");
    SceneObject* gone = Node("gone");
    SceneObject* c = Node("c");
    SceneObject* d = Node("d");
    auto* extend = obj->AddComponent<ToggleExtend>();
    extend->activeNodes = {a, gone, c};
    extend->inactiveNodes = {d};
    // Destroyed after it was listed, so the slot stays in place at index 1 but is empty.
    SceneObject::DestroyImmediate(gone);
    Step();
    int changes = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++changes; });
    // Drops what the first frame logged, so the error checked below can only come from
    // SetIsOn(false).
    f.log.Clear();
    toggle->SetIsOn(false);
    EXPECT_TRUE(f.log.Contains(LogType::Error, "activeNodes[1] is missing"));
    EXPECT_FALSE(a->activeSelf());  // before the gap
    EXPECT_TRUE(c->activeSelf());   // after it: untouched
    EXPECT_TRUE(d->activeSelf());   // the other list: untouched
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(onGraphic->sceneObject()->activeSelf());
    // The toggle still hides its graphic and raises onValueChanged once, although the node switch
    // broke off halfway.
    EXPECT_EQ(changes, 1);
}

TEST_F(ToggleExtendTest, WithoutAToggleItSaysSo) {
    auto* obj = SceneObject::Create("plain");
    obj->AddComponent<ToggleExtend>();
    // No Step is needed: the message is logged while the component is being added.
    EXPECT_TRUE(f.log.Contains(LogType::Error, "ToggleExtend needs a Toggle on plain"));
}

TEST_F(ToggleExtendTest, GroupedTogglesKeepOneOnAndEachDrivesItsNodes) {
    auto* groupObj = SceneObject::Create("group");
    auto* group = groupObj->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<SceneObject*> pages;
    for (int i = 0; i < 3; ++i) {
        auto* obj = Touchable("tab" + std::to_string(i), {200.0f + 300.0f * i, 500}, {100, 100});
        auto* t = obj->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        pages.push_back(Node(("page" + std::to_string(i)).c_str()));
        obj->AddComponent<ToggleExtend>()->activeNodes = {pages.back()};
        toggles.push_back(t);
    }
    Step();
    EXPECT_EQ(std::vector<bool>({pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf()}),
              std::vector<bool>({true, false, false}));
    // Tabs are centred at x = 200, 500 and 800, so this hits tab 2, and the group switches tab 0
    // off.
    Tap({800, 500});
    EXPECT_EQ(std::vector<bool>({pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf()}),
              std::vector<bool>({false, false, true}));
    Tap({800, 500});  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(pages[2]->activeSelf());
    // With switching off allowed, the same tap leaves the group with no toggle on.
    group->allowSwitchOff = true;
    Tap({800, 500});
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_FALSE(pages[2]->activeSelf());
}

}  // namespace
