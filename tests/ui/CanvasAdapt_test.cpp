/*
 * Checks how the canvas adapts to the screen: which side it matches, the camera size, the inset
 * for a notch, the background scale and what full-screen elements make of these. Except for the
 * first test, which calls the adapter directly, the tests build a root for a screen size and an
 * optional top inset in pixels, then advance frames with Step. Insets arrive on the second frame
 * and the layout that depends on them on the third, so what a test reads depends on how many steps
 * came before. Results are shared through static values of CanvasAdapt and through the root's
 * getters.
 */
#include "UiRootFixture.h"

#include "core/DefineSymbols.h"
#include "core/events/CSEventManager.h"
#include "ui/layout/UIScaleConstraint.h"
#include "ui/panels/UIFullScreen.h"

using KDV::UI::CanvasAdapt;
using platform::engine::SceneObject;

namespace {
struct CanvasAdaptTest : kdvtest::UiRootFixture {};

// match is the expected matchWidthOrHeight: 0 follows the width, 1 the height. orthoSize is half
// the canvas height in world units.
struct AspectCase {
    int w, h;
    float match;
    float orthoSize;
};
}  // namespace

TEST_F(CanvasAdaptTest, ScreenAspectChoosesWidthOrHeightAndSizesTheCamera) {
    // Match width below 0.5625; exactly 0.5625 matches height. Camera size from the
    // reference 1080 x 2400 at 100 pixels per unit.
    for (const AspectCase& c :
         {AspectCase{1080, 2400, 0, 1080.0f * 2400 / 1080 / 100 * 0.5f}, AspectCase{1536, 2048, 1, 12},
          AspectCase{1080, 1920, 1, 12}, AspectCase{1440, 3200, 0, 1080.0f * 3200 / 1440 / 100 * 0.5f}}) {
        // The cases all end at 12. 1440 x 3200 has ratio 0.45 and matches width, so the canvas is
        // 1080 * 3200 / 1440 = 2400 units high, which is 24 world units, and the camera takes
        // half. 1536 x 2048 has ratio 0.75 and matches height, where the reference 2400 gives 12
        // again.
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        fx.engine->screen().SetSize(c.w, c.h);
        SceneObject* obj = SceneObject::Create("Adapt");
        auto* cam = obj->AddComponent<platform::engine::Camera>();
        auto* s = obj->AddComponent<platform::uikit::CanvasScaler>();
        s->referenceResolution = {1080, 2400};
        auto* a = obj->AddComponent<CanvasAdapt>();
        a->uiCamera = cam;
        a->canvasScaler = s;
        a->SetAspect();
        a->SetSize();
        EXPECT_EQ(s->matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(cam->orthographicSize(), c.orthoSize);
        SceneObject::DestroyImmediate(obj);
    }
}

TEST_F(CanvasAdaptTest, NotchedScreenInsetsAppearOneFrameAfterTheFirstFrame) {
    BuildRoot(1080, 2400, 100);
    Step();  // first frame: aspect and size; the routine waits for the canvas
    EXPECT_FLOAT_EQ(CanvasAdapt::paddingTop, 0);
    EXPECT_FLOAT_EQ(root->GetSafeAreaCenter(), 0);
    Step();
    EXPECT_FLOAT_EQ(CanvasAdapt::paddingTop, 100);
    EXPECT_FLOAT_EQ(CanvasAdapt::paddingBottom, 0);
    EXPECT_FLOAT_EQ(safeArea->anchorMin().y, 0);
    // The screen is as large as the canvas, so 100 pixels are 100 units and the top anchor falls
    // to (2400 - 100) / 2400.
    EXPECT_FLOAT_EQ(safeArea->anchorMax().y, 2300.0f / 2400.0f);
    EXPECT_FLOAT_EQ(root->GetSafeAreaTop(), 100);
    EXPECT_FLOAT_EQ(root->GetSafeAreaBottom(), 0);
    // Half of top minus bottom: the area spans 0 to 2300 with its middle at 1150, 50 below the
    // canvas middle at 1200.
    EXPECT_FLOAT_EQ(root->GetSafeAreaCenter(), 50);
    Step();  // the canvas lays the safe-area root out under its new anchors
    float w = 0, h = 0;
    root->GetFullScreenSize(w, h);
    EXPECT_FLOAT_EQ(w, 1080);
    EXPECT_FLOAT_EQ(h, 2400);
    EXPECT_FLOAT_EQ(safeArea->rect().height, 2300);
    EXPECT_FLOAT_EQ(CanvasAdapt::bgScaleRatio, 1);
}

TEST_F(CanvasAdaptTest, InsetInPixelsIsConvertedToCanvasUnits) {
    // 1440 x 3200 matches width: canvas 1080 x 2400, so 120 pixels are 90 units.
    BuildRoot(1440, 3200, 120);
    Step(2);
    EXPECT_FLOAT_EQ(CanvasAdapt::paddingTop, 90);
    // The fraction is the same in pixels: (3200 - 120) / 3200 and 2310 / 2400 are both 0.9625.
    EXPECT_FLOAT_EQ(safeArea->anchorMax().y, 2310.0f / 2400.0f);
    EXPECT_EQ(root->FullScreenSizeWidth(), 1080);
    EXPECT_EQ(root->FullScreenSizeHeight(), 2400);
}

TEST_F(CanvasAdaptTest, BackgroundScaleCoversTheCanvas) {
    BuildRoot(1080, 2400);
    SceneObject* free = SceneObject::Create("FreeRect");
    auto* rect = platform::uikit::EnsureRectTransform(free);
    // Swapping in a rectangle without the canvas lets the loop set sizes that no layout pass
    // overwrites.
    root->canvasRectTransform = rect;
    struct Case {
        float w, h, ratio;
    };
    // The ratio is the larger of width / 1080 and height / 2400, so neither side leaves a gap.
    // 1440 x 1920 gives 1.333 and 0.8, hence 1.333; 1000 x 2400 gives 0.926 and 1, hence 1.
    for (const Case& c : {Case{1080, 2400, 1}, Case{1080, 2520, 2520.0f / 2400}, Case{1440, 1920, 1440.0f / 1080},
                          Case{1000, 2400, 1}, Case{1200, 2400, 1200.0f / 1080}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        rect->SetSizeDelta({c.w, c.h});
        adapt->SetBgScaleRatio();
        EXPECT_FLOAT_EQ(CanvasAdapt::bgScaleRatio, c.ratio);
        EXPECT_FLOAT_EQ(root->GetBgScaleRatio(), c.ratio);
    }
}

TEST_F(CanvasAdaptTest, SafeAreaEventOnlyInDomesticBuilds) {
    int raised = 0;
    // Kept in a variable because RemoveListener needs the same delegate, and removed before the
    // test ends because it refers to the local counter.
    auto listener = Delegate<>::FromCallable([&] { ++raised; });
    CSEventManager::AddListener(CSEventType::OnSafeAreaSetted, listener);
    BuildRoot(1080, 2400, 100);
    Step(2);
    EXPECT_EQ(raised, DefineSymbols::IsCN() ? 1 : 0);
    CSEventManager::RemoveListener(CSEventType::OnSafeAreaSetted, listener);
}

TEST_F(CanvasAdaptTest, FullScreenAndScaleConstraintSeeTheValuesOfTheirFirstFrame) {
    BuildRoot(1080, 2520, 100);
    // Started with the root: they read the initial values.
    SceneObject* early = SceneObject::Create("Early");
    auto* earlyRect = platform::uikit::EnsureRectTransform(early);
    earlyRect->SetParent(safeArea, false);
    early->AddComponent<UIFullScreen>()->allowSetSizeDelta = true;
    SceneObject* earlyBg = SceneObject::Create("EarlyBg");
    platform::uikit::EnsureRectTransform(earlyBg)->SetParent(safeArea, false);
    earlyBg->AddComponent<KDV::UI::UIScaleConstraint>();
    // Even after the insets have arrived, both early elements keep what they read at their start:
    // they take the values once and do not follow them.
    Step(3);
    EXPECT_FLOAT_EQ(earlyRect->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(earlyBg->transform().localScale().x, 1);

    // Opened later: the adapted values.
    SceneObject* late = SceneObject::Create("Late");
    auto* lateRect = platform::uikit::EnsureRectTransform(late);
    lateRect->SetParent(safeArea, false);
    late->AddComponent<UIFullScreen>()->allowSetSizeDelta = true;
    SceneObject* lateBg = SceneObject::Create("LateBg");
    auto* lateBgRect = platform::uikit::EnsureRectTransform(lateBg);
    lateBgRect->SetParent(safeArea, false);
    lateBg->AddComponent<KDV::UI::UIScaleConstraint>();
    Step();
    EXPECT_FLOAT_EQ(lateRect->anchoredPosition().y, 50);
    EXPECT_EQ(lateRect->sizeDelta(), (platform::engine::Vector2{1080, 2520}));
    // The canvas is 2520 units high, so the scale is 2520 / 2400 = 1.05. It applies to x, while z
    // stays 1 and the size stays at the reference 1080 x 2400.
    EXPECT_FLOAT_EQ(lateBg->transform().localScale().x, 1.05f);
    EXPECT_FLOAT_EQ(lateBg->transform().localScale().z, 1);
    EXPECT_EQ(lateBgRect->sizeDelta(), (platform::engine::Vector2{1080, 2400}));
    // The parent is the safe area, whose middle lies 50 units below the canvas middle, so the
    // background has to be shifted back. World positions are compared because local ones have
    // different parents.
    const auto centre = lateBgRect->position(), canvasCentre = canvasRect->position();
    EXPECT_NEAR(centre.x, canvasCentre.x, 1e-3f);
    EXPECT_NEAR(centre.y, canvasCentre.y, 1e-3f);
}
