/*
 * Drives the real prompt box through opening, fading in, button presses, the back key, fading out
 * and destruction. The fixture loads the sample template under a complete interface root, and
 * tests advance frames because the fades and the blur capture take several of them. A box refuses
 * a second one until its object is gone, which is later than the moment it stops counting as
 * opened. The callbacks increase two counters, so a test can tell whether an action ran, and how
 * often.
 */
#include "UiRootFixture.h"

#include <iostream>

#include "core/PromptBoxService.h"
#include "platform/engine/templates/Resources.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"

using platform::engine::KeyCode;
using platform::engine::SceneObject;

namespace {
struct PromptBoxTest : kdvtest::UiRootFixture {
    int confirms = 0;
    int cancels = 0;

    void SetUp() override {
        // Component types are registered before any box is opened, so that the template's
        // components can be created from it.
        platform::uikit::UikitComponents::Register();
        UIComponentTypes::Register();
        platform::engine::Resources::SetRoot(kdvtest::SourceDir() / "sample" / "resources");
        BuildRoot(1080, 2400, 100);
        // Two frames bring in the safe-area inset, so boxes open in an area that is already
        // adapted.
        Step(2);
    }
    void TearDown() override {
        platform::engine::Resources::SetRoot({});
        // The engine log is printed only for a failed test, where it may show why a template or
        // component did not load.
        if (HasFailure())
            for (const auto& e : fx.log.entries()) std::cerr << "log: " << e.text << "\n";
    }

    // Has an empty second text and so shows one button. autoDestroy decides whether a press also
    // closes the box.
    PromptBoxPanel* OpenOne(bool autoDestroy = true) {
        return PromptBoxPanel::Open(
            "", "Network error", "Confirm", [this] { ++confirms; }, "", nullptr, autoDestroy);
    }
    PromptBoxPanel* OpenTwo() {
        return PromptBoxPanel::Open(
            "Tips", "Download 12 MB?", "Go on", [this] { ++confirms; }, "Enter game", [this] { ++cancels; }, true);
    }
    void PressBack() {
        // The key is only queued here; the frame that follows delivers it.
        fx.engine->input().QueueKeyDown(KeyCode::Escape);
        Step();
    }
    // Enough frames for a 0.15 s animation at 60 frames per second.
    void FinishAnimation() { Step(12); }
    // Counts box objects, not open boxes: one that is fading out is still included, one already
    // being destroyed is not.
    int BoxCount() {
        int n = 0;
        for (const auto& obj : fx.engine->objects())
            if (!obj->IsDestroying() && obj->GetComponent<PromptBoxPanel>()) ++n;
        return n;
    }
};
}  // namespace

TEST_F(PromptBoxTest, OneBoxAtATimeUnderTheSafeArea) {
    PromptBoxPanel* box = OpenOne();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), safeArea);
    EXPECT_TRUE(PromptBoxPanel::IsOpened());
    EXPECT_EQ(PromptBoxPanel::panel.Get(), box);
    EXPECT_EQ(box->contentText->text(), "Network error");
    EXPECT_EQ(box->button1Text->text(), "Confirm");
    EXPECT_FALSE(box->button2->sceneObject()->activeSelf());
    // A refused request returns null and leaves the first box as it was.
    EXPECT_EQ(OpenTwo(), nullptr);
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(PromptBoxTest, EnterFadeRunsOnUnscaledTimeAndButtonsWaitForIt) {
    // Stops scaled time, as a paused game does. A fade based on it would never end and the buttons
    // would stay dead.
    platform::engine::Time::SetTimeScale(0);
    PromptBoxPanel* box = OpenOne();
    Step();
    // After the first frame the fade still shows its starting values: fully transparent and 10
    // percent too large.
    EXPECT_FLOAT_EQ(box->canvasGroup->alpha(), 0);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.1f);
    box->button1->Press();  // during the fade: nothing
    EXPECT_EQ(confirms, 0);
    FinishAnimation();
    EXPECT_FLOAT_EQ(box->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(box->transform().localScale().y, 1);
    box->button1->Press();
    EXPECT_EQ(confirms, 1);
    // The time scale is shared, so it is put back for the tests that follow.
    platform::engine::Time::SetTimeScale(1);
}

TEST_F(PromptBoxTest, ClosingBoxIgnoresFurtherPressesAndTheBackKey) {
    PromptBoxPanel* box = OpenOne();
    FinishAnimation();
    box->button1->Press();
    EXPECT_EQ(confirms, 1);
    // The press marks the box closed at once, while its object lives on for the fade-out. That
    // flag is what holds off the repeated input below.
    EXPECT_TRUE(box->isClosed);
    EXPECT_FALSE(PromptBoxPanel::IsOpened());
    // During the fade-out: presses, the back key and a second close do nothing more.
    box->button1->Press();
    // Calls the handler directly, so the check cannot depend on the button refusing the press.
    box->OnConfirmClick();
    PressBack();
    PromptBoxPanel::Close();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(OpenOne(), nullptr);  // still refused until the object is gone
    FinishAnimation();
    EXPECT_EQ(PromptBoxPanel::panel.Get(), nullptr);
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(confirms, 1);
    EXPECT_NE(OpenOne(), nullptr);
}

TEST_F(PromptBoxTest, BackKeyConfirmsOnlyAOneButtonBoxWithAnAction) {
    PromptBoxPanel* two = OpenTwo();
    FinishAnimation();
    PressBack();
    // With two buttons the back key has no clear answer, so neither action runs and the box stays
    // open.
    EXPECT_EQ(confirms + cancels, 0);
    EXPECT_TRUE(PromptBoxPanel::IsOpened());
    two->button2->Press();
    EXPECT_EQ(cancels, 1);
    FinishAnimation();

    // With one button but no action the back key is ignored too, so only a press or Close can end
    // this box.
    ASSERT_NE(PromptBoxPanel::Open("", "no action", "OK", nullptr, "", nullptr, true), nullptr);
    FinishAnimation();
    PressBack();
    EXPECT_TRUE(PromptBoxPanel::IsOpened());
    PromptBoxPanel::Close();
    FinishAnimation();

    OpenOne();
    FinishAnimation();
    PressBack();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(PromptBoxPanel::IsOpened());
}

TEST_F(PromptBoxTest, SecondActionWithoutSecondTextIsNeverRun) {
    PromptBoxPanel* box = PromptBoxPanel::Open(
        "", "text", "OK", [this] { ++confirms; }, "", [this] { ++cancels; }, true);
    FinishAnimation();
    EXPECT_FALSE(box->button2->sceneObject()->activeSelf());
    // The action is dropped on opening, not just hidden with its button; the box then counts as a
    // one-button box for the back key.
    EXPECT_FALSE(box->button2Action);
    PressBack();  // a one-button box: the back key confirms
    EXPECT_EQ(confirms, 1);
    FinishAnimation();
    EXPECT_EQ(cancels, 0);
}

TEST_F(PromptBoxTest, BoxWithoutAutoDestroyStaysUntilClosed) {
    PromptBoxPanel* box = OpenOne(false);
    FinishAnimation();
    box->button1->Press();
    box->button1->Press();
    // Without autoDestroy a press does not close the box, so each press runs the action again.
    EXPECT_EQ(confirms, 2);
    EXPECT_TRUE(PromptBoxPanel::IsOpened());
    PromptBoxPanel::Close();
    // Close takes effect at once for IsOpened, but the object is only gone after the fade-out.
    EXPECT_FALSE(PromptBoxPanel::IsOpened());
    FinishAnimation();
    EXPECT_EQ(BoxCount(), 0);
    PromptBoxPanel::Close();  // no box: nothing
}

TEST_F(PromptBoxTest, BlurBackdropShowsTheCaptureBehindTheBoxAndReleasesIt) {
    PromptBoxPanel* box = OpenOne();
    // The picture is not there right after opening; it takes frames to capture the screen.
    Step(2);
    SceneObject* blur = box->blur.Get();
    ASSERT_NE(blur, nullptr);
    // The first sibling is drawn first, so the backdrop lies behind the rest of the box.
    EXPECT_EQ(blur->transform().GetSiblingIndex(), 0);
    auto* image = blur->GetComponent<platform::uikit::RawImage>();
    ASSERT_TRUE(box->blurRT);
    EXPECT_EQ(image->texture(), box->blurRT);
    EXPECT_EQ(image->color(), (platform::engine::Color{0.7f, 0.7f, 0.7f, 1}));
    EXPECT_EQ(blurEffect->liveBlurTextures(), 1);
    FinishAnimation();
    // Full screen from inside the safe area: centred on the canvas, full size.
    auto* rect = dynamic_cast<platform::uikit::RectTransform*>(&blur->transform());
    // The safe area is only 2300 units high because of the inset of 100, so a backdrop that merely
    // filled its parent would leave the top strip uncovered.
    EXPECT_EQ(rect->sizeDelta(), (platform::engine::Vector2{1080, 2400}));
    PromptBoxPanel::Close();
    FinishAnimation();
    // The count returns from 1 to 0, so closing gives the texture back instead of keeping one for
    // every box opened.
    EXPECT_EQ(blurEffect->liveBlurTextures(), 0);
}

TEST_F(PromptBoxTest, WithoutABlurPictureTheTemplateTextureStaysAndIsTinted) {
    // Must be cleared before opening, because the box asks for its picture while it starts up.
    root->blurEffect = nullptr;
    PromptBoxPanel* box = OpenOne();
    Step(2);
    auto* image = box->blur->GetComponent<platform::uikit::RawImage>();
    EXPECT_FALSE(box->blurRT);
    // The sample template has no texture of its own, so null here means that nothing was put in
    // its place.
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_EQ(image->color(), (platform::engine::Color{0.7f, 0.7f, 0.7f, 1}));
}

TEST_F(PromptBoxTest, LayersBelowAskThroughTheRegisteredService) {
    PromptBoxPanel::RegisterAsPromptBoxService();
    // Starts as true so that only a refused nested request can turn it false.
    bool nested = true;
    ASSERT_TRUE(PromptBoxService::Open(PromptBoxRequest::OneButton("", "Retry?", "Confirm", [&] {
        ++confirms;
        nested = PromptBoxService::Open(PromptBoxRequest::OneButton("", "again", "OK", nullptr));
    })));
    EXPECT_TRUE(PromptBoxService::IsOpened());
    FinishAnimation();
    PromptBoxPanel::panel->button1->Press();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(nested);  // refused: the old box still exists while its action runs
    EXPECT_FALSE(PromptBoxService::IsOpened());
    // The registration is shared and would otherwise reach into later tests.
    PromptBoxPanel::UnregisterAsPromptBoxService();
    EXPECT_EQ(PromptBoxService::Current(), nullptr);
}

TEST_F(PromptBoxTest, MissingTemplateRefusesWithAnError) {
    // This folder exists but holds no template. Opening must fail without leaving a half-built box
    // that blocks later requests.
    platform::engine::Resources::SetRoot(fx.dir.path());
    EXPECT_EQ(OpenOne(), nullptr);
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "PromptBox/PromptBoxPanel"));
    EXPECT_FALSE(PromptBoxPanel::IsOpened());
}
