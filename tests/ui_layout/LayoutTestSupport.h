#pragma once
// The layout tests' world: an engine with a screen-overlay canvas, rect objects under it and
// frames stepped with a chosen delta.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "assets/AssetManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/layout/UILayoutComponentTypes.h"

namespace layouttest {

using platform::engine::SceneObject;
using platform::engine::Vector2;
using platform::uikit::RectTransform;

struct LayoutFixture : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* canvas = nullptr;

    LayoutFixture() {
        KDV::Asset::AssetManager::ResetForTests();
        platform::uikit::UikitComponents::Register();
        UILayoutComponentTypes::Register();
        fx.engine->screen().SetSize(1080, 1920);
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<platform::uikit::Canvas>();
    }
    ~LayoutFixture() override { KDV::Asset::AssetManager::ResetForTests(); }

    // A rect object of `size` under `parent` (the canvas when none).
    RectTransform* MakeRect(const std::string& name, Vector2 size, SceneObject* parent = nullptr) {
        auto* obj = SceneObject::Create(name);
        auto* rect = platform::uikit::EnsureRectTransform(obj);
        obj->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
        rect->SetSizeDelta(size);
        return rect;
    }
    void Step(int frames = 1, double dt = 1.0 / 60.0) { fx.Step(frames, dt); }
};

// Records what a callback was called with.
template <class T>
struct Calls {
    std::vector<T> values;
    int count() const { return static_cast<int>(values.size()); }
};

}  // namespace layouttest
