#include <cmath>

#include "UiToolsFixture.h"
#include "ui/layout/UIDock.h"

namespace {

constexpr float W = kdvtest::UiToolsFixture::kWidth;
constexpr float H = kdvtest::UiToolsFixture::kHeight;

struct UIDockTest : kdvtest::UiToolsFixture {
    UIDock* dock = nullptr;
    RectTransform* element = nullptr;

    UIDock* MakeDock(DockType type) {
        element = Rect("arrow", safeArea, {7, 7}, {100, 80});
        dock = SceneObject::Create("dock")->AddComponent<UIDock>();
        dock->type = type;
        dock->normalOffsetWidth = 40;
        dock->safeRectTransform = safeArea;
        dock->dockGameObject = element->sceneObject();
        return dock;
    }
    Vector2 At(float angle) {
        dock->ChangeDockPosition(angle);
        return element->anchoredPosition();
    }
};

}  // namespace

TEST_F(UIDockTest, NormalDockSitsOnTheEdgeInTheAngleDirectionWithItsInset) {
    MakeDock(DockType::Normal);
    Step();  // first frame: measured
    ASSERT_TRUE(dock->isInitialized);
    EXPECT_FLOAT_EQ(dock->UIScreenWidth(), W);
    EXPECT_FLOAT_EQ(dock->UIScreenHeight(), H);
    EXPECT_NEAR(dock->defaultAngle, std::atan(W / H) * 57.29578f, 1e-4);
    const float inset = H - H * ((W - 40) / W);
    EXPECT_NEAR(dock->normalOffsetHeight, inset, 1e-3);
    EXPECT_FLOAT_EQ(dock->mDockWidth, 100);
    EXPECT_FLOAT_EQ(dock->mDockHeight, 80);

    struct Case {
        float angle;
        Vector2 expected;
    };
    const Case cases[] = {
        {0, {0, -H * 0.5f + inset}},
        {90, {W * 0.5f - 40, 0}},
        {-90, {-W * 0.5f + 40, 0}},
        {180, {0, H * 0.5f - inset}},
        {-180, {0, H * 0.5f - inset}},
        // Bottom edge, a little to the right: x = y * tan(160 deg), truncated.
        {20, {std::trunc((-H * 0.5f + inset) * std::tan(160 * 0.0174532924f)), -H * 0.5f + inset}},
        // Right edge, below the centre: y = -(x / tan(60 deg)), truncated.
        {60, {W * 0.5f - 40, std::trunc(-((W * 0.5f - 40) / std::tan(60 * 0.0174532924f)))}},
        {-120, {-W * 0.5f + 40, 288}},
    };
    for (const auto& c : cases) {
        const Vector2 p = At(c.angle);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.angle;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.angle;
    }
}

TEST_F(UIDockTest, EvadingDockStepsInwardUntilItNoLongerCoversAnActiveElement) {
    MakeDock(DockType::EvaDe);
    // 200 x 100 around the screen point (540, 60): over the bottom edge's middle.
    auto* bar = Picture("bar", {540, 60}, {200, 100});
    dock->evadeGameObjects = {bar};
    Step();
    ASSERT_EQ(dock->evadeDatas.size(), 1u);
    EXPECT_TRUE(dock->evadeDatas[0].active);
    EXPECT_NEAR(dock->evadeDatas[0].x, 540, 1e-3);
    EXPECT_NEAR(dock->evadeDatas[0].y, 60, 1e-3);
    // From (0, -920) toward the centre in 18 steps of 920 / 18: the third step is clear.
    const Vector2 p = At(0);
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, -920 + 3 * (920.f / 18), 1e-2);
    // Nothing in the way on the right edge: half the dock's width in.
    const Vector2 right = At(90);
    EXPECT_NEAR(right.x, W * 0.5f - 50, 1e-3);
    EXPECT_NEAR(right.y, 0, 1e-3);
}

TEST_F(UIDockTest, AnInactiveElementToAvoidIsIgnoredAndMeasurementsAreNotRefreshed) {
    MakeDock(DockType::EvaDe);
    auto* bar = Picture("bar", {540, 60}, {200, 100});
    bar->sceneObject()->SetActive(false);
    dock->evadeGameObjects = {bar, nullptr};  // an empty slot has nothing to avoid
    Step();
    ASSERT_EQ(dock->evadeDatas.size(), 1u);
    EXPECT_FALSE(dock->evadeDatas[0].active);
    EXPECT_NEAR(At(0).y, -920, 1e-3);
    bar->sceneObject()->SetActive(true);  // measured once: still ignored
    EXPECT_NEAR(At(0).y, -920, 1e-3);
}

TEST_F(UIDockTest, FreePlaceSearchAndAreaTestEdges) {
    MakeDock(DockType::EvaDe);
    Step();
    // No step fits: the edge point itself, no division.
    EXPECT_EQ(dock->CheckFreePlace(10, -20, 0, 0, true, 0, true), (Vector3{10, -20, 0}));
    DockEvadeData e{true, 100, 100, 40, 20};
    EXPECT_TRUE(e.IsIn(100, 100, 0));
    EXPECT_TRUE(e.IsIn(125, 100, 5));
    EXPECT_FALSE(e.IsIn(126, 100, 5));
    EXPECT_TRUE(e.IsIn(100, 80 - 2.5f, 5));  // the lower bound reaches a full height down
    EXPECT_FALSE(e.IsIn(100, 116, 5));
    e.active = false;
    EXPECT_FALSE(e.IsIn(100, 100, 0));
}

TEST_F(UIDockTest, NothingMovesWithoutAnAreaOrAnElement) {
    MakeDock(DockType::Normal);
    dock->safeRectTransform = nullptr;
    Step();
    EXPECT_FALSE(dock->isInitialized);
    EXPECT_EQ(At(90), (Vector2{7, 7}));
    dock->safeRectTransform = safeArea;
    dock->dockGameObject = nullptr;
    EXPECT_EQ(At(90), (Vector2{7, 7}));
    EXPECT_TRUE(dock->isInitialized);
}
