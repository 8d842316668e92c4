/*
 * Checks how a CanvasScaler relates screen pixels to canvas units. SetUp makes a 1080 × 2400
 * screen and a canvas with a 1080 × 1920 reference, so width and height ask for different scales.
 * A changed scaler field shows in the canvas size and scale factor after a Step. Further tests
 * cover the frame in which a new size is seen, a canvas placed before a camera, and a canvas
 * nested in another.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/uikit/RectConversion.h"

using namespace uitest;

namespace {

class CanvasScalingTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    void SetUp() override {
        f.engine->screen().SetSize(1080, 2400);
        auto* obj = SceneObject::Create("Canvas");
        scaler = obj->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        canvas = obj->AddComponent<Canvas>();
    }
    Vector2 CanvasSize() const {
        const Rect r = canvas->rectTransform()->rect();
        return {r.width, r.height};
    }
};

TEST_F(CanvasScalingTest, MatchWidthOrHeightGivesTheScaleFactorAndCanvasSize) {
    // Match 0 takes the width ratio 1080 / 1080 = 1 and match 1 the height ratio 2400 / 1920 =
    // 1.25. At 0.5 the result is the geometric mean, √(1 × 1.25) ≈ 1.118, not the average 1.125.
    // The canvas size is the screen divided by the scale: 1080 / 1.25 = 864.
    struct Case {
        float match;
        float scale;
        Vector2 size;
    } cases[] = {{0, 1.0f, {1080, 2400}},
                 {1, 1.25f, {864, 1920}},
                 {0.5f, std::sqrt(1.25f), {1080 / std::sqrt(1.25f), 2400 / std::sqrt(1.25f)}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.match);
        scaler->matchWidthOrHeight = c.match;
        f.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(CanvasSize().x, c.size.x, 1e-2);
        EXPECT_NEAR(CanvasSize().y, c.size.y, 1e-2);
        // Overlay: canvas units times the scale factor are pixels, centred on the screen.
        EXPECT_NEAR(canvas->transform().position().x, 540, 1e-3);
        EXPECT_NEAR(canvas->transform().lossyScale().x, c.scale, 1e-4);
    }
}

// Records the canvas height it sees in each Update.
struct HeightProbe : Component {
    Canvas* canvas = nullptr;
    std::vector<float> seen;
    void Update() override { seen.push_back(canvas->rectTransform()->rect().height); }
};

TEST_F(CanvasScalingTest, NewSizeIsSeenFromTheNextFrameOnly) {
    f.Step();
    ASSERT_NEAR(CanvasSize().y, 2400, 1e-3);
    auto* probe = SceneObject::Create("probe")->AddComponent<HeightProbe>();
    // Set before the next Step, because Update reads through this pointer without a null test.
    probe->canvas = canvas;
    f.Step();  // probe starts
    scaler->matchWidthOrHeight = 1;
    f.engine->screen().SetSize(1080, 2400);
    f.Step();  // this frame's Update still sees the old size; the canvas update after it applies
    f.Step();
    // One entry for each Step since the probe was made. The change comes before the second of
    // them, so seen[1] still has 2400 and seen[2] has 2400 / 1.25 = 1920.
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_NEAR(probe->seen[1], 2400, 1e-3);
    EXPECT_NEAR(probe->seen[2], 1920, 1e-3);
}

TEST_F(CanvasScalingTest, ScreenSpaceCameraCanvasFillsTheViewAtThePlaneDistance) {
    auto* camObj = SceneObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(9.6f);  // 1920 / 100 / 2
    camObj->transform().SetPosition({0, 0, -50});
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(100);
    scaler->matchWidthOrHeight = 1;
    f.Step();
    RectTransform* rt = canvas->rectTransform();
    // The camera stands at -50 and the plane is 100 in front of it: -50 + 100 = 50.
    EXPECT_NEAR(rt->position().z, 50, 1e-4);
    // The view is 2 × 9.6 = 19.2 world units high and holds 1920 canvas units, 0.01 each.
    EXPECT_NEAR(rt->lossyScale().y, 2 * 9.6f / 1920, 1e-6);
    // Screen centre and corners to canvas-local points.
    Vector2 local;
    ASSERT_TRUE(RectConversion::ScreenPointToLocalPointInRectangle(*rt, {540, 1200}, cam, local));
    EXPECT_NEAR(local.x, 0, 1e-2);
    EXPECT_NEAR(local.y, 0, 1e-2);
    ASSERT_TRUE(RectConversion::ScreenPointToLocalPointInRectangle(*rt, {0, 0}, cam, local));
    // The local origin is the canvas centre, so the corner lies at minus half of 864 × 1920.
    EXPECT_NEAR(local.x, -432, 1e-2);
    EXPECT_NEAR(local.y, -960, 1e-2);
    // And back: a canvas point to the screen through the same camera.
    auto* child = Box("child", rt, {100, 200}, {10, 10});
    const Vector2 screen = RectConversion::WorldToScreenPoint(cam, child->position());
    // A canvas unit is 1.25 pixels here, so 100 units right of the centre is 540 + 125 = 665.
    EXPECT_NEAR(screen.x, 540 + 100 * 1.25f, 1e-2);
    EXPECT_NEAR(screen.y, 1200 + 200 * 1.25f, 1e-2);
}

TEST_F(CanvasScalingTest, NestedCanvasIsNotARootAndSortsByItsOverride) {
    f.Step();
    auto* inner = Box("inner", canvas->rectTransform(), {0, 0}, {10, 10});
    auto* nested = inner->sceneObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    canvas->SetSortingOrder(3);
    // Without an override the nested canvas takes the root's order; its own 7 counts once
    // overriding is on.
    EXPECT_EQ(nested->renderOrder(), 3);
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(7);
    EXPECT_EQ(nested->renderOrder(), 7);
    f.Step();
    EXPECT_NEAR(inner->rect().width, 10, 1e-4);  // a nested canvas keeps its own rect
}

}  // namespace
