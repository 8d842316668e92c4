/*
 * Checks three components that position rects: a ring that arranges its children on an arc, a
 * follower that copies another rect's anchored position, and a drag handler that moves an element
 * with the pointer. Ring and follower act during frames, so tests set their fields and then step;
 * ReFresh arranges without a frame. Drag events are passed straight to the handler: a begin event
 * fixes the offset to the finger, and the moves after it use that offset.
 */
#include <cmath>

#include "LayoutTestSupport.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/PointerEventData.h"
#include "ui/layout/DragFollow.h"
#include "ui/layout/RectTransformFollow.h"
#include "ui/layout/UIAnnularListView.h"

using namespace layouttest;
using platform::engine::Vector3;

namespace {

struct PlacementTest : LayoutFixture {};

float AngleOf(const platform::engine::Transform* t, Vector2 offset = {0, 0}) {
    const Vector3 p = t->localPosition();
    // atan2 gives -180 to 180 degrees, so negative angles are moved up by 360. Tiny negatives are
    // left alone, because rounding at 0 degrees would otherwise read as almost 360 and miss the
    // expected 0.
    float deg = std::atan2(p.y - offset.y, p.x - offset.x) * 180.0f / static_cast<float>(M_PI);
    return deg < -1e-3f ? deg + 360 : deg;
}

TEST_F(PlacementTest, AnnularListPlacesChildrenOnTheArc) {
    // In a loop the arc is divided by the number of children, 360 / 4 = 90, as its end meets its
    // start. An open arc is divided by the gaps between them, 360 / 3 = 120 or 90 / 2 = 45, so
    // both ends are taken. A single child sits in the middle: (0 + 360) / 2 = 180 and (30 + 90) /
    // 2 = 60.
    struct Case {
        int children;
        bool loop;
        float start, end;
        std::vector<float> angles;  // degrees, in [0, 360)
    } cases[] = {
        {4, true, 0, 360, {0, 90, 180, 270}},
        {4, false, 0, 360, {0, 120, 240, 0}},  // the last one on the end angle (360 = 0)
        {1, false, 0, 360, {180}},
        {1, true, 30, 90, {60}},
        {3, false, 90, 180, {90, 135, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.children) + (c.loop ? " loop" : " open"));
        auto* obj = MakeRect("ring", {10, 10})->sceneObject();
        for (int i = 0; i < c.children; ++i) MakeRect("item" + std::to_string(i), {5, 5}, obj);
        auto* ring = obj->AddComponent<UIAnnularListView>();
        ring->isLoop = c.loop;
        ring->startAngle = c.start;
        ring->endAngle = c.end;
        ring->radius = 100;
        ring->offset = {10, -20};
        Step(2);  // arranged on its first frame
        EXPECT_EQ(ring->childCount, c.children);
        const auto& children = obj->transform().children();
        for (int i = 0; i < c.children; ++i) {
            const auto* child = children[static_cast<size_t>(i)];
            EXPECT_NEAR(AngleOf(child, ring->offset), c.angles[static_cast<size_t>(i)], 1e-3) << i;
            const Vector3 p = child->localPosition();
            // Taking off the offset of (10, -20) leaves the distance from the arc's centre, which
            // must equal the radius.
            EXPECT_NEAR(std::hypot(p.x - 10, p.y + 20), 100, 1e-3);
            EXPECT_EQ(p.z, 0);
        }
        SceneObject::DestroyImmediate(obj);
    }
}

TEST_F(PlacementTest, AnnularListRefreshSeesNewChildrenAndEmptyListDoesNothing) {
    auto* obj = MakeRect("ring", {10, 10})->sceneObject();
    auto* ring = obj->AddComponent<UIAnnularListView>();
    ring->isLoop = true;
    // With no children there is nothing to divide the arc by; the frames must still pass and leave
    // the count at 0.
    Step(2);
    EXPECT_EQ(ring->childCount, 0);
    auto* a = MakeRect("a", {5, 5}, obj);
    auto* b = MakeRect("b", {5, 5}, obj);
    // No frame runs before the checks, so the refresh itself counts and places. Two looped
    // children stand 360 / 2 = 180 degrees apart.
    ring->ReFresh();
    EXPECT_EQ(ring->childCount, 2);
    EXPECT_NEAR(a->localPosition().x, 1, 1e-5);   // radius 1 at 0 degrees
    EXPECT_NEAR(b->localPosition().x, -1, 1e-5);  // 180 degrees
}

TEST_F(PlacementTest, FollowCopiesTheTargetsAnchoredPositionLateInTheFrame) {
    auto* target = MakeRect("target", {50, 50});
    auto* follower = MakeRect("follower", {20, 20});
    auto* follow = follower->sceneObject()->AddComponent<RectTransformFollow>();
    follow->target = target;
    Step();  // first frame: takes its rect
    target->SetAnchoredPosition({120, -45});
    Step();
    EXPECT_EQ(follower->anchoredPosition(), (Vector2{120, -45}));

    follow->target = nullptr;  // no target: stays where it is
    target->SetAnchoredPosition({1, 1});
    Step();
    EXPECT_EQ(follower->anchoredPosition(), (Vector2{120, -45}));
}

TEST_F(PlacementTest, FollowTargetFromATemplate) {
    auto tpl = platform::engine::Template::Parse(R"({"name": "root", "components": [{"type": "RectTransform"}],
        "children": [
          {"name": "t", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [3, 4]}}]},
          {"name": "f", "components": [{"type": "RectTransform"},
             {"type": "RectTransformFollow", "fields": {"target": {"ref": "t", "component": "RectTransform"}}}]}]})");
    ASSERT_NE(tpl, nullptr);
    SceneObject* root = tpl->Instantiate(&canvas->transform());
    ASSERT_NE(root, nullptr);
    // The first frame lets the follower take its own rect; by the second it has copied the target.
    Step(2);
    auto* f = dynamic_cast<RectTransform*>(root->transform().Find("f"));
    EXPECT_EQ(f->anchoredPosition(), (Vector2{3, 4}));
}

// The overlay canvas is the screen: its pixels are canvas units, centred on 540, 960.
struct DragTest : PlacementTest {
    RectTransform* area = nullptr;
    RectTransform* element = nullptr;
    DragFollow* drag = nullptr;
    DragTest() {
        area = MakeRect("area", {800, 800});
        element = MakeRect("element", {100, 100}, area->sceneObject());
        element->SetAnchoredPosition({50, 50});
        drag = element->sceneObject()->AddComponent<DragFollow>();
        // A frame passes first, so the events meet a component that has already started.
        Step();
    }
    static platform::uikit::PointerEventData At(Vector2 screen) {
        platform::uikit::PointerEventData e;
        e.position = screen;
        return e;
    }
};

TEST_F(DragTest, GrabPointStaysUnderTheFinger) {
    auto begin = At({540 + 70, 960 + 40});  // 20 right and 10 below the element's centre
    drag->OnBeginDrag(begin);
    // From the screen centre the finger is at (70, 40) and the element at (50, 50); the offset is
    // element minus finger, (-20, 10).
    EXPECT_EQ(drag->offset, (Vector2{-20, 10}));
    struct Move {
        Vector2 finger;
        Vector2 anchored;
    } moves[] = {{{540 + 170, 960 + 40}, {150, 50}}, {{540 - 300, 960 - 200}, {-320, -190}}, {{610, 1000}, {50, 50}}};
    // Each position is the finger plus the offset: 710, 1000 is (170, 40) from the centre and
    // gives (150, 50). The last move returns to the grab point and must give the starting
    // position, so no error builds up between moves.
    for (const auto& s : moves) {
        auto e = At(s.finger);
        drag->OnDrag(e);
        EXPECT_EQ(element->anchoredPosition(), s.anchored);
    }
}

TEST_F(DragTest, ParentThatIsNotARectangleFailsEachDragEvent) {
    auto* plain = SceneObject::Create("plain");
    element->SetParent(&plain->transform(), true);
    // Read after the change of parent, which may itself alter the anchored position.
    const Vector2 before = element->anchoredPosition();
    auto e = At({600, 900});
    drag->OnBeginDrag(e);
    drag->OnDrag(e);
    EXPECT_EQ(element->anchoredPosition(), before);
    // One entry comes from the begin event and one from the drag, so the failure is reported per
    // event and not just once.
    EXPECT_EQ(fx.log.CountContaining("DragFollow"), 2u);
}

}  // namespace
