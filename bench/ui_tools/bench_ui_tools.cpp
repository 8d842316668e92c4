// The world map asks on every touch whether the pointer is over the interface. Over a canvas
// of 2,000 graphics, half of them carrying a non-blocking event trigger, against the floor:
// the event system's raycast of the same point alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "CellGrid.h"
#include "ui/input/UIEventTrigger.h"
#include "ui/tools/UITools.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {

struct World {
    Engine engine;
    EventSystem* events = nullptr;
    World() {
        events = benchsupport::BuildCellGrid(engine, [](SceneObject&, RectTransform& rt, int r, int c) {
            if ((r + c) % 2 == 0) UIEventTrigger::Add(&rt, false);
        });
    }
};

using benchsupport::ProbePoints;

void BM_IsPointerOverUIObject(benchmark::State& state) {
    World world;
    const auto probes = ProbePoints();
    size_t i = 0, over = 0;
    for (auto _ : state) {
        world.engine.input().mousePosition = probes[i++ % probes.size()];
        over += KDV::UI::UITools::IsPointerOverUIObject(false) ? 1 : 0;
    }
    state.counters["over/event"] =
        benchmark::Counter(static_cast<double>(over) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IsPointerOverUIObject);

void BM_RaycastAllFloor(benchmark::State& state) {
    World world;
    const auto probes = ProbePoints();
    std::vector<RaycastResult> hits;
    PointerEventData data;
    size_t i = 0;
    for (auto _ : state) {
        data.position = probes[i++ % probes.size()];
        world.events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAllFloor);

}  // namespace
