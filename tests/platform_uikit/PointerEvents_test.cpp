/*
 * Drives toolkit input from raycasts and queued pointer events through to the components that
 * react. The fixture sets up a 1000 x 1000 screen, an overlay canvas and an event system; ImageAt
 * places targets by screen position, TopHit asks the raycasters directly and Click sends a press
 * and a release. Queued input is handled in the next Step, so a frame must pass before a result is
 * read. Listeners and the Recorder write into locals of the test, which are compared at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RaycastFilter.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/Toggle.h"

using namespace uitest;

namespace {

// Accepts points left of a screen x only.
struct LeftHalfFilter : Component, RaycastFilter {
    float limit = 0;
    // The comparison is strict: with a limit of 500, a point at x 490 passes while 500 and 510 are
    // refused.
    bool IsRaycastLocationValid(Vector2 p, Camera*) override { return p.x < limit; }
};

// Adds one entry per callback to a list owned by the test, so the order across all handlers can be
// compared at once. log has to be set before the first event, because the handlers use it
// unchecked.
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    // The delta is cut to a whole number, so the entry compares as plain text, such as "drag 25".
    void OnDrag(PointerEventData& e) override { log->push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

class PointerEventsTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    void SetUp() override {
        // The size is set before the canvas is made, so everything after it works with a screen
        // whose centre is (500, 500).
        f.engine->screen().SetSize(1000, 1000);
        canvas = MakeOverlayCanvas();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        f.Step();
    }
    // A centre-anchored image; the canvas centre is screen (500, 500).
    Image* ImageAt(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        // Box wants an offset from the parent's centre, so a centre of (200, 200) becomes (-300,
        // -300). The same shift applies under a given parent, so the result is a screen position
        // only if that parent is centred on the screen.
        auto* rt = Box(name, parent ? parent : canvas->rectTransform(), centre - Vector2{500, 500}, size);
        return rt->sceneObject()->AddComponent<Image>();
    }
    // Name of the front-most hit, or an empty string when nothing is hit. It needs no queued event
    // and no frame, so a change to a group, flag or filter can be checked straight away.
    std::string TopHit(Vector2 p) {
        PointerEventData data;
        data.position = p;
        std::vector<RaycastResult> hits;
        events->RaycastAll(data, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    // The press and the release each get a frame of their own, so the button sees them one after
    // the other.
    void Click(Vector2 p) {
        f.engine->input().QueuePointerDown(p);
        f.Step();
        f.engine->input().QueuePointerUp(p);
        f.Step();
    }
};

TEST_F(PointerEventsTest, RaycastHonoursOrderGroupsTargetsAndFilters) {
    auto* back = ImageAt("back", {500, 500}, {400, 400});
    auto* front = ImageAt("front", {500, 500}, {100, 100});
    EXPECT_EQ(TopHit({500, 500}), "front");
    // x 650 is outside front, which spans 450 to 550, but inside back, which spans 300 to 700.
    EXPECT_EQ(TopHit({650, 500}), "back");
    EXPECT_EQ(TopHit({900, 900}), "");

    auto* group = front->sceneObject()->AddComponent<CanvasGroup>();
    // The ray passes through front and lands on the image behind it; it is not swallowed.
    group->blocksRaycasts = false;
    EXPECT_EQ(TopHit({500, 500}), "back");
    group->blocksRaycasts = true;

    front->SetRaycastTarget(false);
    EXPECT_EQ(TopHit({500, 500}), "back");
    front->SetRaycastTarget(true);

    auto* filter = front->sceneObject()->AddComponent<LeftHalfFilter>();
    filter->limit = 500;
    EXPECT_EQ(TopHit({490, 500}), "front");
    EXPECT_EQ(TopHit({510, 500}), "back");

    // A group above everything stops all of it; a child group that ignores parents opens it again.
    auto* rootGroup = canvas->sceneObject()->AddComponent<CanvasGroup>();
    rootGroup->blocksRaycasts = false;
    EXPECT_EQ(TopHit({650, 500}), "");
    auto* own = back->sceneObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    EXPECT_EQ(TopHit({650, 500}), "back");

    back->sceneObject()->SetActive(false);
    EXPECT_EQ(TopHit({650, 500}), "");
}

TEST_F(PointerEventsTest, OverridingCanvasWithItsOwnRaycasterSortsAbove) {
    auto* holder = Box("popup", canvas->rectTransform(), {0, 0}, {1000, 1000});
    auto* popupCanvas = holder->sceneObject()->AddComponent<Canvas>();
    holder->sceneObject()->AddComponent<GraphicRaycaster>();
    // popupImage comes earlier in the tree than later, so only the sorting order of its own canvas
    // can put it on top.
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    ImageAt("popupImage", {500, 500}, {50, 50}, holder);
    ImageAt("later", {500, 500}, {50, 50});  // drawn later, but on the lower canvas
    EXPECT_EQ(TopHit({500, 500}), "popupImage");
    // Now the popup sorts below the root canvas, whose order was not set, and loses the same
    // point.
    popupCanvas->SetSortingOrder(-1);
    EXPECT_EQ(TopHit({500, 500}), "later");
}

TEST_F(PointerEventsTest, CameraCanvasRaycastThroughARotatedPerspectiveCamera) {
    // Takes the overlay canvas out, so only the camera canvas can give a hit.
    canvas->sceneObject()->SetActive(false);
    auto* camObj = SceneObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    // The turn and the shift make world axes differ from screen axes, so a raycast that mixed them
    // up would miss the target.
    camObj->transform().SetEulerAngles({0, 0, 30});
    camObj->transform().SetPosition({5, 5, 5});
    auto* obj = SceneObject::Create("CameraCanvas");
    auto* camCanvas = obj->AddComponent<Canvas>();
    obj->AddComponent<GraphicRaycaster>();
    camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(cam);
    f.Step();
    // A 200 x 100 box right of the centre, turned with the canvas: still found where it is drawn.
    auto* rt = Box("target", camCanvas->rectTransform(), {300, 0}, {200, 100});
    rt->sceneObject()->AddComponent<Image>();
    // The box is centred 300 right of the screen centre and covers x 700 to 900 and y 450 to 550.
    // The next point, the centre itself, is outside it.
    EXPECT_EQ(TopHit({800, 500}), "target");
    EXPECT_EQ(TopHit({500, 500}), "");
    EXPECT_EQ(TopHit({890, 540}), "target");  // the canvas turns with the camera: upright on screen
}

TEST_F(PointerEventsTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    auto* image = ImageAt("button", {500, 500}, {200, 100});
    auto* button = image->sceneObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Click({500, 500});
    EXPECT_EQ(clicks, 1);

    // The press is on the button, but the release is outside its area of 400 to 600 by 450 to 550,
    // so no click is counted.
    f.engine->input().QueuePointerDown({500, 500});
    f.Step();
    f.engine->input().QueuePointerUp({50, 50});  // released elsewhere
    f.Step();
    EXPECT_EQ(clicks, 1);

    auto* group = image->sceneObject()->AddComponent<CanvasGroup>();
    // A group on the button's own object is enough to turn its clicks off.
    group->interactable = false;
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;

    events->SetEnabled(false);  // all interface input off
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    // A disabled event system is no longer the current one, and enabling it again brings the
    // clicks back.
    EXPECT_EQ(EventSystem::current(), nullptr);
    events->SetEnabled(true);
    Click({500, 500});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, DragStartsOnlyPastTheThreshold) {
    auto* image = ImageAt("pad", {500, 500}, {600, 600});
    std::vector<std::string> log;
    image->sceneObject()->AddComponent<Recorder>()->log = &log;
    f.Step();
    f.engine->input().QueuePointerDown({500, 500});
    f.Step();
    f.engine->input().QueuePointerMove({505, 500});  // under the threshold
    f.Step();
    // The move to 505 left no entry. This one passes the threshold, and its delta is taken from
    // the last position, 530 - 505 = 25, not from the press at 500. The next gives 560 - 530 = 30.
    f.engine->input().QueuePointerMove({530, 500});
    f.Step();
    f.engine->input().QueuePointerMove({560, 500});
    f.Step();
    f.engine->input().QueuePointerUp({560, 500});
    f.Step();
    // Press and drag on the same object: the up still arrives, the click too (it never left).
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 25", "drag 30", "up", "click", "end"}));
}

TEST_F(PointerEventsTest, ScrollRectDragMovesClampedContentAndReportsInLateUpdate) {
    auto* viewport = Box("view", canvas->rectTransform(), {0, 0}, {200, 200});
    // Pointer events find their object by raycasting graphics, so the viewport needs one to be
    // dragged.
    viewport->sceneObject()->AddComponent<Image>();
    auto* scroll = viewport->sceneObject()->AddComponent<ScrollRect>();
    auto* content = MakeRect("content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 600});  // 200 x 600 from the top
    scroll->SetContent(content);
    scroll->horizontal = false;
    std::vector<Vector2> reports;
    scroll->onValueChanged.AddListener([&](Vector2 p) { reports.push_back(p); });
    int userDrags = 0;
    scroll->onDrag = [&](PointerEventData&) { ++userDrags; };
    // The first frame leaves the content at its top and sends no report, since nothing has moved.
    f.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // top shown
    EXPECT_TRUE(reports.empty());

    f.engine->input().QueuePointerDown({500, 500});
    f.Step();
    f.engine->input().QueuePointerMove({500, 520});
    f.Step();
    f.engine->input().QueuePointerMove({500, 720});
    f.Step();
    // The content follows the whole way from the press at 500 to 720, the 20 units of the first
    // move included.
    EXPECT_NEAR(content->anchoredPosition().y, 220, 1e-3);
    // Content of 600 in a view of 200 can travel 400. 1 is the top and 0 the end, so 220 units
    // give 0.45.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 220.0f / 400, 1e-4);
    f.engine->input().QueuePointerMove({500, 1000});  // beyond the end: clamped
    f.Step();
    // The pointer has gone 500 units, but the travel ends at 400.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3);
    f.engine->input().QueuePointerUp({500, 1000});
    f.Step();
    EXPECT_EQ(reports.size(), 3u);  // one report per frame that moved
    EXPECT_NEAR(reports.back().y, 0, 1e-4);
    EXPECT_EQ(userDrags, 3);

    scroll->SetVerticalNormalizedPosition(1);  // a move by code is reported too
    // The setter itself sends no report; it comes with the next frame.
    EXPECT_EQ(reports.size(), 3u);
    f.Step();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NEAR(reports.back().y, 1, 1e-4);
}

TEST_F(PointerEventsTest, ToggleGroupKeepsOneOn) {
    auto* groupObj = SceneObject::Create("group");
    auto* group = groupObj->AddComponent<ToggleGroup>();
    auto* a = ImageAt("a", {200, 200}, {50, 50})->sceneObject()->AddComponent<Toggle>();
    auto* b = ImageAt("b", {400, 200}, {50, 50})->sceneObject()->AddComponent<Toggle>();
    auto* check = ImageAt("check", {400, 300}, {10, 10});
    b->SetGraphic(check);
    a->SetGroup(group);
    b->SetGroup(group);
    // Neither toggle was set by hand, yet b is on and a is off: the last one to join the group
    // keeps its state.
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    std::vector<bool> changes;
    // Added after both have joined, so the changes caused by joining are not recorded.
    a->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Click({200, 200});
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // A toggle hides its mark by deactivating the mark's object.
    EXPECT_FALSE(check->sceneObject()->activeSelf());
    Click({200, 200});  // the only one on stays on
    EXPECT_TRUE(a->isOn());
    // The first click reports true. The second changes nothing and so reports nothing.
    EXPECT_EQ(changes, std::vector<bool>{true});
}

}  // namespace
