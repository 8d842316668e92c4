// Frame loop cost: 10,000 components with a trivial Update, one Engine::Step per iteration,
// beside the floor: one virtual Update call per component over the same objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"

using namespace platform::engine;

namespace {

constexpr int kComponents = 10000;

struct Ticking : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Scene10k {
    LogCapture quiet;
    Engine engine;
    std::vector<Component*> components;
    Scene10k() {
        components.reserve(kComponents);
        for (int i = 0; i < kComponents; ++i) components.push_back(SceneObject::Create("c")->AddComponent<Ticking>());
        engine.Step(1.0 / 60.0);  // every Start has run
    }
};

void BM_EngineStep_10kUpdates(benchmark::State& state) {
    Scene10k scene;
    for (auto _ : state) scene.engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineStep_10kUpdates)->Unit(benchmark::kMicrosecond);

void BM_Floor_VirtualUpdateLoop_10k(benchmark::State& state) {
    Scene10k scene;
    for (auto _ : state) {
        for (Component* c : scene.components) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_Floor_VirtualUpdateLoop_10k)->Unit(benchmark::kMicrosecond);

}  // namespace
