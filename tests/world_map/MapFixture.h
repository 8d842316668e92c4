#pragma once
// A map scene: a rig at the origin with its camera below it looking at the map plane (z = 0)
// from negative z, a ground plane on the "MapCollider" layer, an interface canvas with an
// event system for the over-interface checks, and a 1000 x 500 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/events/CSEventManager.h"
#include "core/timers/DynamicFrameRate.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/LayerMask.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "world/map/MapCamera.h"

namespace kdvtest {

struct MapFixture : ::testing::Test {
    using SceneObject = platform::engine::SceneObject;
    using Camera = platform::engine::Camera;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Touch = platform::engine::Touch;
    using TouchPhase = platform::engine::TouchPhase;
    using Bounds = platform::engine::Bounds;

    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 500;
    static constexpr double kDt = 1.0 / 60.0;

    EngineFixture fx;
    SceneObject* rigObj = nullptr;
    Camera* cam = nullptr;
    SceneObject* ground = nullptr;
    platform::uikit::RectTransform* canvasRect = nullptr;
    platform::uikit::EventSystem* events = nullptr;

    MapFixture() {
        CSEventManager::ResetForTest();
        DynamicFrameRate::ResetForTests();
        fx.engine->screen().SetSize(kWidth, kHeight);

        ground = SceneObject::Create("Ground");
        ground->SetLayer(platform::engine::LayerMask::NameToLayer("MapCollider"));
        ground->AddComponent<platform::engine::PlaneCollider>()->normal = {0, 0, -1};

        SceneObject* canvasObj = SceneObject::Create("Canvas");
        canvasRect = platform::uikit::EnsureRectTransform(canvasObj);
        canvasObj->AddComponent<platform::uikit::Canvas>();
        canvasObj->AddComponent<platform::uikit::GraphicRaycaster>();
        events = SceneObject::Create("EventSystem")->AddComponent<platform::uikit::EventSystem>();
    }
    ~MapFixture() override {
        CSEventManager::ResetForTest();
        DynamicFrameRate::ResetForTests();
    }

    // An orthographic rig: the screen shows 2 × size × aspect by 2 × size map units.
    Game::MapCamera* OrthographicRig(float size) {
        Game::MapCamera* rig = MakeRig(true, size, -10);
        return rig;
    }
    // A perspective rig with a 60° field of view, its camera at local z = zoom.
    Game::MapCamera* PerspectiveRig(float zoom) { return MakeRig(false, 0, zoom); }

    Game::MapCamera* MakeRig(bool orthographic, float size, float cameraZ) {
        rigObj = SceneObject::Create("MapRig");
        SceneObject* camObj = SceneObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetParent(&rigObj->transform(), false);
        camObj->transform().SetLocalPosition({0, 0, cameraZ});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographic(orthographic);
        if (orthographic) cam->SetOrthographicSize(size);
        cam->SetFieldOfView(60);
        return rigObj->AddComponent<Game::MapCamera>();
    }

    // A picture on the canvas covering the screen rectangle centred at `screenCentre`.
    void InterfaceAt(Vector2 screenCentre, Vector2 size) {
        SceneObject* obj = SceneObject::Create("Panel");
        auto* rt = platform::uikit::EnsureRectTransform(obj);
        rt->SetParent(canvasRect, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({screenCentre.x - kWidth / 2.f, screenCentre.y - kHeight / 2.f});
        obj->AddComponent<platform::uikit::Image>();
    }

    // One frame with these touches; the pointer follows the last touch (the one that changed).
    void Frame(std::vector<Touch> touches, double dt = kDt) {
        auto& input = fx.engine->input();
        if (!touches.empty()) input.mousePosition = touches.back().position;
        input.touches = std::move(touches);
        fx.engine->Step(dt);
    }
    void Frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) Frame({}, dt);
    }
    static Touch At(int finger, Vector2 position, TouchPhase phase, Vector2 delta = {0, 0}) {
        Touch t;
        t.fingerId = finger;
        t.position = position;
        t.deltaPosition = delta;
        t.phase = phase;
        return t;
    }
    // Limit box with the map's downward y: a negative y size.
    static Bounds WideLimit() { return Bounds({0, 0, 0}, {1000, -1000, 0}); }
};

}  // namespace kdvtest
