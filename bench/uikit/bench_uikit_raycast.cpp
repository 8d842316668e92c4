// Pointer raycast over a canvas of 2,000 graphics (one event's work) against the floor: a
// plain loop of rectangle-contains tests over the same rectangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "CellGrid.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {

using benchsupport::kCell;
using benchsupport::kColumns;
using benchsupport::kRows;

using benchsupport::ProbePoints;

// Measures whole raycasts against a canvas built once, outside the timed loop; probes and the hits
// vector are also set up before it.
void BM_GraphicRaycast2000(benchmark::State& state) {
    Engine engine;
    auto* events = benchsupport::BuildCellGrid(engine);
    const auto probes = ProbePoints();
    std::vector<RaycastResult> hits;
    PointerEventData data;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        // The index wraps, so iterations cycle through the probe points.
        data.position = probes[i++ % probes.size()];
        events->RaycastAll(data, hits);
        total += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    // The mean per raycast: 300 hits over 100 iterations report 3.
    state.counters["hits/event"] =
        benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GraphicRaycast2000);

void BM_Floor_RectContains2000(benchmark::State& state) {
    std::vector<Rect> rects;
    // Filled row by row, so cell (r, c) has index r * kColumns + c. Each side is 2 short of the
    // pitch, leaving gaps no rectangle covers.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) rects.push_back(Rect{c * kCell, r * kCell, kCell - 2, kCell - 2});
    const auto probes = ProbePoints();
    std::vector<int> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Vector2 p = probes[i++ % probes.size()];
        hits.clear();
        // Runs from last to first, so hits come in descending index. The counter is signed because
        // k >= 0 must turn false after index 0.
        for (int k = static_cast<int>(rects.size()) - 1; k >= 0; --k)
            if (rects[static_cast<size_t>(k)].Contains(p)) hits.push_back(k);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Floor_RectContains2000);

}  // namespace
