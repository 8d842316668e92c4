// One frame of a finger moving while pressed over a canvas of 2,000 cells, each with an event
// trigger (raycast, pointer enter/exit down the hierarchy, drag step), against the floor: the
// raycast of the same point alone, which every move needs anyway.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIEventTrigger.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {

constexpr int kColumns = 50, kRows = 40;  // 20 x 20 cells on a 1000 x 800 screen
constexpr float kCell = 20;

struct Scene {
    Engine engine;
    EventSystem* events = nullptr;
    int forwarded = 0;
    Scene() {
        engine.screen().SetSize(1000, 800);
        auto* canvasObj = SceneObject::Create("Canvas");
        auto* canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        const auto count = Delegate<PointerEventData*>::FromCallable([this](PointerEventData*) { ++forwarded; });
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
                auto* trigger = obj->AddComponent<UIEventTrigger>();
                trigger->onPointerEnter = count;
                trigger->onPointerExit = count;
                trigger->onDrag = count;
            }
        engine.Step(1.0 / 60);
    }
};

// A path that crosses a cell border on most steps.
Vector2 PathPoint(size_t i) {
    return {100.5f + static_cast<float>((i * 13) % 600), 100.5f + static_cast<float>((i * 7) % 500)};
}

void BM_PointerMoveWhilePressed2000(benchmark::State& state) {
    Scene scene;
    scene.events->ProcessPointer(PathPoint(0), true, false, true);
    size_t i = 1;
    for (auto _ : state) scene.events->ProcessPointer(PathPoint(i++), false, false, true);
    state.counters["handlers/move"] =
        benchmark::Counter(static_cast<double>(scene.forwarded) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PointerMoveWhilePressed2000);

void BM_Floor_RaycastOnly2000(benchmark::State& state) {
    Scene scene;
    std::vector<RaycastResult> hits;
    PointerEventData data;
    size_t i = 1;
    for (auto _ : state) {
        data.position = PathPoint(i++);
        scene.events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Floor_RaycastOnly2000);

}  // namespace
