// The world map asks on every touch whether the pointer is over the interface. Over a canvas
// of 2,000 graphics, half of them carrying a non-blocking event trigger, against the floor:
// the event system's raycast of the same point alone.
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
#include "ui/UITools.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {

constexpr int kColumns = 50, kRows = 40;  // 2,000 cells of 20 x 20 on a 1000 x 800 screen
constexpr float kCell = 20;

struct World {
    Engine engine;
    EventSystem* events = nullptr;
    World() {
        engine.screen().SetSize(1000, 800);
        auto* canvasObj = SceneObject::Create("Canvas");
        auto* canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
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
                if ((r + c) % 2 == 0) UIEventTrigger::Add(rt, false);
            }
        engine.Step(1.0 / 60);
    }
};

std::vector<Vector2> Probes() {
    std::vector<Vector2> p;
    for (int i = 0; i < 64; ++i) p.push_back({static_cast<float>((i * 97) % 1000) + 0.5f, static_cast<float>((i * 61) % 800) + 0.5f});
    return p;
}

void BM_IsPointerOverUIObject(benchmark::State& state) {
    World world;
    const auto probes = Probes();
    size_t i = 0, over = 0;
    for (auto _ : state) {
        world.engine.input().mousePosition = probes[i++ % probes.size()];
        over += KDV::UI::UITools::IsPointerOverUIObject(false) ? 1 : 0;
    }
    state.counters["over/event"] = benchmark::Counter(static_cast<double>(over) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IsPointerOverUIObject);

void BM_RaycastAllFloor(benchmark::State& state) {
    World world;
    const auto probes = Probes();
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
