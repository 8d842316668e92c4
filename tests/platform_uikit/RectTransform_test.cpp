/*
 * Checks the rect arithmetic in both directions: anchors, pivot, size delta and anchored position
 * give a local position and a size, and writes to offsets, positions or edges flow back into those
 * values. Most rects hang from a 400 x 300 parent whose pivot is its lower-left corner, so a
 * child's local position reads as a distance from that corner. Results are read straight after a
 * setter; no frame is stepped.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace uitest;

namespace {

// Both axes are checked even if the first one fails, so a failure shows the whole vector.
void ExpectVec(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The layout inputs come first, then the expected local position and size. what names both the
// trace and the created object.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 localPosition, size;
};

class RectTransformTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    // 400 x 300 parent with its pivot at the lower-left corner: its rect spans (0,0)-(400,300).
    RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
};

TEST_F(RectTransformTest, LayoutUnderAnchorsAndPivots) {
    // Size is the anchor span plus sizeDelta: the inset case gives 400 - 20 = 380 and 300 - 40 =
    // 260. Position is the anchor point plus anchoredPosition, (200, 150) + (10, 20) = (210, 170)
    // in the first case. With spread anchors the point within the span is chosen by the pivot.
    const LayoutCase cases[] = {
        {"centre anchors, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {210, 170},
         {100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {390, 290}, {50, 50}},
        {"stretch both, inset 10 / 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {200, 150}, {380, 260}},
        {"stretch width, bottom edge, pivot bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 5}, {200, 5}, {400, 80}},
        {"stretch height at left, pivot left", {0, 0}, {0, 1}, {0, 0.5f}, {60, -100}, {15, 0}, {15, 150}, {60, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = MakeRect(c.what, parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        ExpectVec({rt->localPosition().x, rt->localPosition().y}, c.localPosition);
        ExpectVec({rt->rect().width, rt->rect().height}, c.size);
        // The rect is measured from the pivot, so a centred 100 x 50 rect starts at (-50, -25).
        ExpectVec({rt->rect().x, rt->rect().y}, -c.pivot * c.size);
    }
}

TEST_F(RectTransformTest, ParentResizeMovesAndResizesChildren) {
    auto* corner = MakeRect("corner", parent, {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10});
    auto* fill = MakeRect("fill", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40});
    auto* grandchild = MakeRect("grand", fill, {1, 0}, {1, 0}, {0.5f, 0.5f}, {10, 10});
    parent->SetSizeDelta({800, 600});
    // The anchor moved to the new corner: (800, 600) - (10, 10).
    ExpectVec({corner->localPosition().x, corner->localPosition().y}, {790, 590});
    ExpectVec({fill->rect().width, fill->rect().height}, {780, 560});
    ExpectVec({fill->localPosition().x, fill->localPosition().y}, {400, 300});
    // The grandchild follows its own parent's new size: the lower-right corner of 780 x 560.
    ExpectVec({grandchild->localPosition().x, grandchild->localPosition().y}, {390, -280});
    // The truth did not change.
    ExpectVec(corner->anchoredPosition(), {-10, -10});
    ExpectVec(corner->sizeDelta(), {50, 50});
}

TEST_F(RectTransformTest, OffsetsAndWorldCorners) {
    auto* fill = MakeRect("fill", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40});
    ExpectVec(fill->offsetMin(), {10, 20});
    ExpectVec(fill->offsetMax(), {-10, -20});
    // Only the lower-left corner moves. The upper-right insets of 10 and 20 stay, and they alone
    // make up the new size delta.
    fill->SetOffsetMin({0, 0});
    ExpectVec(fill->sizeDelta(), {-10, -20});
    ExpectVec({fill->rect().width, fill->rect().height}, {390, 280});
    parent->SetLocalPosition({1000, 2000, 0});
    parent->SetLocalScale({2, 2, 1});
    const auto corners = fill->GetWorldCorners();
    // Lower-left (0, 0) and upper-right (390, 280) of the parent rect, doubled and moved.
    EXPECT_NEAR(corners[0].x, 1000, 1e-3);
    EXPECT_NEAR(corners[0].y, 2000, 1e-3);
    EXPECT_NEAR(corners[2].x, 1000 + 780, 1e-3);
    EXPECT_NEAR(corners[2].y, 2000 + 560, 1e-3);
}

TEST_F(RectTransformTest, DirectPositionWritesAndReparentingKeepTheTruthConsistent) {
    auto* box = MakeRect("box", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    box->SetLocalPosition({250, 100, 0});
    ExpectVec(box->anchoredPosition(), {50, -50});  // relative to the parent's centre (200, 150)

    // Re-parenting without keeping the world position keeps the layout values.
    auto* other = MakeRect("other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    box->SetParent(other, false);
    ExpectVec(box->anchoredPosition(), {50, -50});
    // other has its pivot at its centre, which is also where box is anchored, so local and
    // anchored position are equal here.
    ExpectVec({box->localPosition().x, box->localPosition().y}, {50, -50});

    // Keeping the world position: the anchored position follows the new place.
    const Vector3 world = box->position();
    // world was read while box still hung under other. After this call the anchored position is
    // that point minus the parent's centre, (200, 150), as the parent sits unscaled at the origin.
    box->SetParent(parent, true);
    EXPECT_NEAR(box->position().x, world.x, 1e-3);
    ExpectVec(box->anchoredPosition(), Vector2{world.x, world.y} - Vector2{200, 150});
}

TEST_F(RectTransformTest, InsetFromEdgesAndSizeWithAnchors) {
    auto* rt = MakeRect("rt", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    // Each call settles one axis and leaves the other alone, so the two combine: 20 to 60 below
    // the top, and 5 to 35 from the left.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 40);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 30);
    const auto c = rt->GetWorldCorners();  // parent at the origin, unscaled
    EXPECT_NEAR(c[1].y, 300 - 20, 1e-3);   // upper-left
    EXPECT_NEAR(c[1].x, 5, 1e-3);
    EXPECT_NEAR(c[3].y, 300 - 60, 1e-3);  // lower-right
    EXPECT_NEAR(c[3].x, 35, 1e-3);
    auto* stretch = MakeRect("stretch", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    // The anchors stay spread over 400 units, so a width of 100 is stored as 100 - 400 = -300.
    stretch->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(stretch->sizeDelta().x, -300, 1e-3);
    EXPECT_NEAR(stretch->rect().width, 100, 1e-3);
}

}  // namespace
