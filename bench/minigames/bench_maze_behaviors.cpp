/*
 * Measures what moving 1000 entities costs per frame, from bare vector arithmetic up to entities
 * whose behaviours are added and finished in every iteration. The entity benchmarks create an
 * Engine and step it once by 1/60 s before they make any object, and the timed loops then call
 * Tick directly without stepping the engine again. All three report entities as items, so their
 * rates can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "minigames/maze/PMBehaviorCache.h"
#include "minigames/maze/PMEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace {

constexpr int kEntities = 1000;
constexpr double kFrame = 1.0 / 60.0;

using platform::engine::SceneObject;
using platform::engine::Vector3;

// Floor: the same ground steps on a plain array of positions.
void BM_GroundStepFloor(benchmark::State& state) {
    std::vector<Vector3> positions(kEntities, Vector3(0, 0, 0));
    const Vector3 dir(0.6f, 0, 0.8f);
    // Floats near 1e9 lie 64 apart, so taking off a step of about 0.033 rounds back to the same
    // value and the early continue is not taken, however long the run.
    std::vector<float> remaining(kEntities, 1e9f);
    const float step = 2.0f * static_cast<float>(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < kEntities; ++i) {
            auto k = static_cast<std::size_t>(i);
            if (remaining[k] <= step) continue;
            remaining[k] -= step;
            positions[k] += step * dir;
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_GroundStepFloor);

// Every entity runs a long move and a long turn; one frame ticks them all.
void BM_TickEntities(benchmark::State& state) {
    platform::engine::Engine engine;
    engine.Step(kFrame);
    std::vector<PM::Entity*> entities;
    for (int i = 0; i < kEntities; ++i) {
        auto* entity = SceneObject::Create("piece")->AddComponent<PM::Entity>();
        // The target is 5,000,000 units away along (0.6, 0, 0.8), the direction the floor uses, so
        // the move does not end during a run.
        entity->AddMoveBehavior(Vector3(3e6f, 0, 4e6f), 2, nullptr, false, false);
        entity->AddTurnBehavior(Vector3(-1, 0, -0.01f), 1e-3f, nullptr);
        entities.push_back(entity);
    }
    for (auto _ : state) {
        for (auto* e : entities) e->Tick();
        benchmark::DoNotOptimize(entities.front()->transform().position());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_TickEntities);

// Short moves that finish every frame: each entity returns its move to the pool and takes it
// back for the next one.
void BM_PooledMoveChurn(benchmark::State& state) {
    platform::engine::Engine engine;
    engine.Step(kFrame);
    PM::BehaviorCache::Instance().Clear();
    std::vector<PM::Entity*> entities;
    for (int i = 0; i < kEntities; ++i) entities.push_back(SceneObject::Create("piece")->AddComponent<PM::Entity>());
    float x = 0;
    for (auto _ : state) {
        // Each target is only 0.01 beyond the last; at 100 units per second a 1/60 s frame could
        // cover about 1.67, so one Tick is enough to arrive.
        x += 0.01f;
        for (auto* e : entities) {
            e->AddMoveBehavior(Vector3(x, 0, 0), 100, nullptr, false, false);
            e->Tick();
        }
        benchmark::DoNotOptimize(entities.front()->transform().position());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    PM::BehaviorCache::Instance().Clear();
}
BENCHMARK(BM_PooledMoveChurn);

}  // namespace
