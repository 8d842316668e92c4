/*
 * Loads the sample's interface root from its template and runs it for a few frames on a simulated
 * 1080 x 2400 screen. It first checks the references held by UIGlobal, then the values the
 * adaptation produced, and last that a prompt box is placed in the loaded hierarchy. Setup order
 * matters: component types, resource root and screen size are in place before the template is
 * instantiated.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/templates/Resources.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/panels/PromptBoxPanel.h"

// The start scene's interface root as shipped in the sample: every reference resolves and
// the adaptation runs on it; the prompt box opens under its safe area.
TEST(UIRootTemplate, SampleRootIsCompleteAndAdapts) {
    kdvtest::EngineFixture fx;
    UIGlobal::ResetForTests();
    KDV::UI::CanvasAdapt::ResetForTests();
    platform::uikit::UikitComponents::Register();
    UIComponentTypes::Register();
    platform::engine::Resources::SetRoot(kdvtest::SourceDir() / "sample" / "resources");
    fx.engine->screen().SetSize(1080, 2400);
    fx.engine->screen().safeArea = {0, 0, 1080, 2320};

    auto templ = platform::engine::Resources::LoadTemplate("UIRoot/UIRoot");
    ASSERT_TRUE(templ);
    ASSERT_NE(templ->Instantiate(), nullptr);
    UIGlobal* root = UIGlobal::Instance();
    ASSERT_NE(root, nullptr);
    // Each reference is converted to bool, so a null one fails its own check without stopping the
    // loop.
    for (bool present : {bool(root->safeAreaRectTransform), bool(root->canvasRectTransform), bool(root->canvas),
                         bool(root->uiEventSystem), bool(root->uiCamera), bool(root->canvasScaler),
                         bool(root->blurEffect), bool(root->block), bool(root->block_UIManager)})
        EXPECT_TRUE(present);
    fx.Step(3);
    // The safe area is 2320 high on a screen of 2400, which leaves 2400 - 2320 = 80 at the top.
    EXPECT_FLOAT_EQ(KDV::UI::CanvasAdapt::paddingTop, 80);
    EXPECT_EQ(root->FullScreenSizeWidth(), 1080);
    EXPECT_EQ(root->FullScreenSizeHeight(), 2400);
    EXPECT_FLOAT_EQ(root->uiCamera->orthographicSize(), 12);

    PromptBoxPanel* box = PromptBoxPanel::Open("", "hello", "OK", nullptr, "", nullptr, true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), root->safeAreaRectTransform.Get());
    // The panel pointer, the resource root and the two static states outlive this test, so they
    // are put back for the next test in the same process.
    PromptBoxPanel::panel = nullptr;
    platform::engine::Resources::SetRoot({});
    UIGlobal::ResetForTests();
    KDV::UI::CanvasAdapt::ResetForTests();
}
