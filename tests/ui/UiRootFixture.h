/*
 * Provides the common base for tests that need a full interface root without loading a template.
 * The constructor and destructor clear static UI state around a test, BuildRoot creates the
 * objects and wires their references by hand, and Step advances the engine. BuildRoot runs no
 * frame itself, so a test that depends on per-frame work has to call Step afterwards.
 */
#pragma once
// A start scene with the interface root as the game authors it: interface camera, root
// canvas with its scaler, the safe-area root, event system, blockers and the screen blur.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/layout/NotchFit.h"
#include "ui/panels/PromptBoxPanel.h"

namespace kdvtest {

struct UiRootFixture : ::testing::Test {
    using SceneObject = platform::engine::SceneObject;
    using RectTransform = platform::uikit::RectTransform;

    // Declared first, so the engine exists before the constructor body runs and is still alive
    // while the destructor body clears the static state.
    EngineFixture fx;
    // This pointer and the ones below stay null until BuildRoot fills them. They point to
    // components on scene objects, so the fixture does not delete them. A second BuildRoot call
    // would create another set and overwrite them, so call it once per test.
    platform::engine::Camera* uiCamera = nullptr;
    platform::uikit::Canvas* canvas = nullptr;
    platform::uikit::CanvasScaler* scaler = nullptr;
    RectTransform* canvasRect = nullptr;
    RectTransform* safeArea = nullptr;
    UIGlobal* root = nullptr;
    KDV::UI::CanvasAdapt* adapt = nullptr;
    ScreenBlurEffect* blurEffect = nullptr;

    // Static state left by an earlier test in the process would otherwise reach this one. The
    // panel pointer is cleared too, since it could refer to an object of a scene that is gone.
    UiRootFixture() {
        UIGlobal::ResetForTests();
        KDV::UI::CanvasAdapt::ResetForTests();
        KDV::UI::NotchFit::ResetForTests();
        PromptBoxPanel::panel = nullptr;
    }
    ~UiRootFixture() override {
        UIGlobal::ResetForTests();
        KDV::UI::CanvasAdapt::ResetForTests();
        KDV::UI::NotchFit::ResetForTests();
        PromptBoxPanel::panel = nullptr;
    }

    // Builds the root on a screen of w x h pixels whose safe area ends `topInset` pixels
    // below the top.
    void BuildRoot(int w, int h, float topInset = 0) {
        auto& screen = fx.engine->screen();
        screen.SetSize(w, h);
        // The rect is x, y, width, height measured from the bottom, so the inset is taken from the
        // height. For h 2400 and topInset 100 the area is 2300 high and ends 100 below the top.
        screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h) - topInset};

        SceneObject* camObj = SceneObject::Create("UICamera");
        camObj->transform().SetPosition({0, 0, -1000});
        uiCamera = camObj->AddComponent<platform::engine::Camera>();
        uiCamera->SetOrthographic(true);
        blurEffect = camObj->AddComponent<ScreenBlurEffect>();

        SceneObject* canvasObj = SceneObject::Create("Canvas");
        canvasRect = platform::uikit::EnsureRectTransform(canvasObj);
        canvas = canvasObj->AddComponent<platform::uikit::Canvas>();
        canvas->SetRenderMode(platform::uikit::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(uiCamera);
        scaler = canvasObj->AddComponent<platform::uikit::CanvasScaler>();
        scaler->referenceResolution = {1080, 2400};

        SceneObject* safeObj = SceneObject::Create("SafeArea");
        safeArea = platform::uikit::EnsureRectTransform(safeObj);
        // False keeps the local values instead of preserving the world position. With anchors from
        // 0 to 1 and a zero size delta, the safe area starts out covering the whole canvas.
        safeArea->SetParent(canvasRect, false);
        safeArea->SetAnchorMin({0, 0});
        safeArea->SetAnchorMax({1, 1});
        safeArea->SetSizeDelta({0, 0});
        safeArea->SetAnchoredPosition({0, 0});

        SceneObject* eventObj = SceneObject::Create("EventSystem");
        auto* events = eventObj->AddComponent<platform::uikit::EventSystem>();

        SceneObject* block = SceneObject::Create("Block");
        block->transform().SetParent(canvasRect, false);
        // Both blockers start switched off, so a test sees them active only after a call has
        // enabled them.
        block->SetActive(false);
        SceneObject* blockManager = SceneObject::Create("Block_UIManager");
        blockManager->transform().SetParent(canvasRect, false);
        blockManager->SetActive(false);

        SceneObject* rootObj = SceneObject::Create("UIGlobal");
        root = rootObj->AddComponent<UIGlobal>();
        root->canvas = canvas;
        root->canvasRectTransform = canvasRect;
        root->safeAreaRectTransform = safeArea;
        root->uiCamera = uiCamera;
        root->canvasScaler = scaler;
        root->uiEventSystem = events;
        root->blurEffect = blurEffect;
        root->block = block;
        root->block_UIManager = blockManager;
        adapt = rootObj->AddComponent<KDV::UI::CanvasAdapt>();
        // The adapter keeps its own references next to those of the root. They have to name the
        // same camera, scaler and safe area, or the adaptation would change objects that the root
        // does not report.
        adapt->uiCamera = uiCamera;
        adapt->canvasScaler = scaler;
        adapt->safeAreaRectTransform = safeArea;
    }

    // Runs one frame of a sixtieth of a second unless told otherwise.
    void Step(int frames = 1, double dt = 1.0 / 60.0) { fx.Step(frames, dt); }
};

}  // namespace kdvtest
