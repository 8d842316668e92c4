/*
 * Builds a small UI scene for a test and clears the global roots again afterwards. The constructor
 * wires the canvas, the safe area and the event system into UIGlobal by hand, then runs one frame
 * before the test body starts. Tests place rectangles with Rect or Picture, move the mouse with
 * PointerAt and let the engine react with Step. ResetForTests runs both before the build and in
 * the destructor, so leftovers of an earlier test can't reach the new roots.
 */
#pragma once
// An interface root on a 1080 x 1920 screen-overlay canvas (canvas units are pixels): the
// safe-area root stretched over the canvas, an event system, the global root for routines.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "assets/GameGlobal.h"
#include "core/DontDestroy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"

namespace kdvtest {

struct UiToolsFixture : ::testing::Test {
    using SceneObject = platform::engine::SceneObject;
    using RectTransform = platform::uikit::RectTransform;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;

    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // The destructor body runs before members are destroyed, so both resets there still happen
    // while this engine fixture is alive.
    EngineFixture fx;
    platform::uikit::Canvas* canvas = nullptr;
    RectTransform* canvasRect = nullptr;
    RectTransform* safeArea = nullptr;
    platform::uikit::EventSystem* events = nullptr;
    UIGlobal* root = nullptr;
    GameGlobal* global = nullptr;

    UiToolsFixture() {
        UIGlobal::ResetForTests();
        GameGlobal::ResetForTests();
        // Picture subtracts halves of these same two constants, so the screen must have exactly
        // this size for its positions to be right.
        fx.engine->screen().SetSize(kWidth, kHeight);

        SceneObject* canvasObj = SceneObject::Create("Canvas");
        canvasRect = platform::uikit::EnsureRectTransform(canvasObj);
        canvas = canvasObj->AddComponent<platform::uikit::Canvas>();
        canvasObj->AddComponent<platform::uikit::GraphicRaycaster>();

        // Zero size and zero offset matter: once the anchors sit at the parent's corners, the size
        // counts as a difference from the parent's, and the rectangle covers the canvas exactly.
        safeArea = Rect("SafeArea", canvasRect, {0, 0}, {0, 0});
        safeArea->SetAnchorMin({0, 0});
        safeArea->SetAnchorMax({1, 1});

        events = SceneObject::Create("EventSystem")->AddComponent<platform::uikit::EventSystem>();

        SceneObject* rootObj = SceneObject::Create("UIGlobal");
        root = rootObj->AddComponent<UIGlobal>();
        // Filled in after AddComponent but before the first Step, so the references are in place
        // when the first frame runs.
        root->canvas = canvas;
        root->canvasRectTransform = canvasRect;
        root->safeAreaRectTransform = safeArea;
        root->uiEventSystem = events;

        SceneObject* globalObj = SceneObject::Create("GameGlobal");
        globalObj->AddComponent<DontDestroy>();
        global = globalObj->AddComponent<GameGlobal>();
        Step();
    }
    ~UiToolsFixture() override {
        UIGlobal::ResetForTests();
        GameGlobal::ResetForTests();
    }

    // A child with centre anchors and pivot at `centre` of its parent's centre.
    static RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 centre, Vector2 size) {
        SceneObject* obj = SceneObject::Create(name);
        RectTransform* rt = platform::uikit::EnsureRectTransform(obj);
        // Parented first, because the size and the anchored position below are relative to the
        // parent.
        rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    // A raycast-target picture at a screen point (the canvas centre is the screen centre).
    RectTransform* Picture(const std::string& name, Vector2 screenCentre, Vector2 size) {
        // Moves the origin from the screen corner to the centre: {540, 960} becomes {0, 0} and
        // {100, 200} becomes {-440, -760}.
        RectTransform* rt = Rect(name, safeArea, {screenCentre.x - kWidth / 2.f, screenCentre.y - kHeight / 2.f}, size);
        rt->sceneObject()->AddComponent<platform::uikit::Image>();
        return rt;
    }
    void PointerAt(Vector2 screen) { fx.engine->input().mousePosition = screen; }
    void Step(int frames = 1) { fx.Step(frames); }
};

}  // namespace kdvtest
