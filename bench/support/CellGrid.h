#pragma once
// A canvas of 2,000 image cells of 20 x 20 on a 1000 x 800 screen, the scene the pointer
// benchmarks share; `eachCell` adds what a benchmark needs on every cell.
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"

namespace benchsupport {

constexpr int kColumns = 50, kRows = 40;
constexpr float kCell = 20;

using CellHook =
    std::function<void(platform::engine::SceneObject& cell, platform::uikit::RectTransform& rt, int row, int column)>;

// 64 pointer positions spread over the screen.
inline std::vector<platform::engine::Vector2> ProbePoints() {
    std::vector<platform::engine::Vector2> p;
    for (int i = 0; i < 64; ++i)
        p.push_back({static_cast<float>((i * 97) % 1000) + 0.5f, static_cast<float>((i * 61) % 800) + 0.5f});
    return p;
}

// Builds the grid in the engine's active scene, steps one frame, and returns its event system.
inline platform::uikit::EventSystem* BuildCellGrid(platform::engine::Engine& engine, const CellHook& eachCell = {}) {
    using namespace platform::engine;
    using namespace platform::uikit;
    engine.screen().SetSize(1000, 800);
    auto* canvasObj = SceneObject::Create("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<GraphicRaycaster>();
    auto* events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* obj = SceneObject::Create("cell");
            auto* rt = EnsureRectTransform(obj);
            rt->SetParent(canvas->rectTransform(), false);
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({kCell - 2, kCell - 2});
            rt->SetAnchoredPosition({c * kCell, r * kCell});
            obj->AddComponent<Image>();
            if (eachCell) eachCell(*obj, *rt, r, c);
        }
    engine.Step(1.0 / 60);
    return events;
}

}  // namespace benchsupport
