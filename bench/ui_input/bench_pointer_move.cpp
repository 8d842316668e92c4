// One frame of a finger moving while pressed over a canvas of 2,000 cells, each with an event
// trigger (raycast, pointer enter/exit down the hierarchy, drag step), against the floor: the
// raycast of the same point alone, which every move needs anyway.
#include <benchmark/benchmark.h>

#include <vector>

#include "CellGrid.h"
#include "ui/input/UIEventTrigger.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {

struct Scene {
    Engine engine;
    EventSystem* events = nullptr;
    int forwarded = 0;
    Scene() {
        const auto count = Delegate<PointerEventData*>::FromCallable([this](PointerEventData*) { ++forwarded; });
        events = benchsupport::BuildCellGrid(engine, [&](SceneObject& cell, RectTransform&, int, int) {
            auto* trigger = cell.AddComponent<UIEventTrigger>();
            trigger->onPointerEnter = count;
            trigger->onPointerExit = count;
            trigger->onDrag = count;
        });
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
