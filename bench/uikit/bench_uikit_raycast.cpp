// Pointer raycast over a canvas of 2,000 graphics (one event's work) against the floor: a
// plain loop of rectangle-contains tests over the same rectangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {

constexpr int kColumns = 50, kRows = 40;  // 2,000 cells of 20 x 20 on a 1000 x 800 screen
constexpr float kCell = 20;

std::vector<Vector2> Probes() {
    std::vector<Vector2> p;
    for (int i = 0; i < 64; ++i) p.push_back({static_cast<float>((i * 97) % 1000) + 0.5f, static_cast<float>((i * 61) % 800) + 0.5f});
    return p;
}

void BM_GraphicRaycast2000(benchmark::State& state) {
    Engine engine;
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
        }
    engine.Step(1.0 / 60);
    const auto probes = Probes();
    std::vector<RaycastResult> hits;
    PointerEventData data;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        data.position = probes[i++ % probes.size()];
        events->RaycastAll(data, hits);
        total += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/event"] = benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GraphicRaycast2000);

void BM_Floor_RectContains2000(benchmark::State& state) {
    std::vector<Rect> rects;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) rects.push_back(Rect{c * kCell, r * kCell, kCell - 2, kCell - 2});
    const auto probes = Probes();
    std::vector<int> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Vector2 p = probes[i++ % probes.size()];
        hits.clear();
        for (int k = static_cast<int>(rects.size()) - 1; k >= 0; --k)
            if (rects[static_cast<size_t>(k)].Contains(p)) hits.push_back(k);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Floor_RectContains2000);

}  // namespace
