#pragma once
// A 1000 x 1000 screen with a screen-overlay canvas (world units are pixels, the canvas centre
// is (500, 500)), its raycaster and an event system; pointer input goes through the engine's
// input state like a finger's.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/panels/UIManager.h"

namespace uiinput {

using namespace platform::engine;
using namespace platform::uikit;

struct UiInputFixture : ::testing::Test {
    kdvtest::EngineFixture f;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    UiInputFixture() {
        UIGlobal::ResetForTests();
        KDV::UI::UIManager::ResetForTests();
        f.engine->screen().SetSize(1000, 1000);
        auto* canvasObj = SceneObject::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        f.Step(1, 0.25);  // clocks stay on multiples of 0.25 s, exact in floats
    }
    ~UiInputFixture() override {
        UIGlobal::ResetForTests();
        KDV::UI::UIManager::ResetForTests();
    }

    // A centre-anchored rect at a screen position, under the canvas or a given parent.
    RectTransform* Rect(const std::string& name, Vector2 screenCentre, Vector2 size, Transform* parent = nullptr) {
        auto* obj = SceneObject::Create(name);
        auto* rt = EnsureRectTransform(obj);
        rt->SetParent(parent ? parent : canvas->rectTransform(), false);
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(parent ? screenCentre : screenCentre - Vector2{500, 500});
        return rt;
    }
    // A touchable image at a screen position.
    SceneObject* Touchable(const std::string& name, Vector2 screenCentre, Vector2 size = {200, 100}) {
        auto* rt = Rect(name, screenCentre, size);
        rt->sceneObject()->AddComponent<Image>();
        return rt->sceneObject();
    }

    void Step(int frames = 1, double dt = 0.25) { f.Step(frames, dt); }
    void Down(Vector2 p, double dt = 0.25) {
        f.engine->input().QueuePointerDown(p);
        Step(1, dt);
    }
    void MoveTo(Vector2 p, double dt = 0.25) {
        f.engine->input().QueuePointerMove(p);
        Step(1, dt);
    }
    void Up(Vector2 p, double dt = 0.25) {
        f.engine->input().QueuePointerUp(p);
        Step(1, dt);
    }
    void Tap(Vector2 p, double dt = 0.25) {
        Down(p, dt);
        Up(p, dt);
    }
    double Now() const { return f.engine->time().time; }
};

}  // namespace uiinput
