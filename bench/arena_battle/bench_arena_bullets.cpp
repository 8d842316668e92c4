/*
 * Measures a frame of 192 bullets in flight, beside a floor that computes only the positions. The
 * bullet benchmark first registers a prefab pool, then launches bullets of two classes in turn,
 * updates them all each iteration and replaces those that have finished. The number in flight
 * therefore stays constant, and both benchmarks count one item per bullet.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "arena/battle/ArenaSLGUtil.h"
#include "arena/bullets/ArenaSLGBullet.h"
#include "arena/bullets/ArenaSLGProjectile.h"
#include "core/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/PrefabPool.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

using platform::engine::Vector3;

// A full volley: the archer pool's limit amount.
constexpr int kBullets = 192;
constexpr float kFrame = 1.0f / 60.0f;

// Floor: the same straight and arc positions from plain arrays, nothing pooled or placed.
void BM_FlightFloor(benchmark::State& state) {
    std::vector<Vector3> start(kBullets), end(kBullets), out(kBullets);
    for (int i = 0; i < kBullets; ++i) end[static_cast<size_t>(i)] = {static_cast<float>(i % 4), 0, 40};
    float t = 0;
    for (auto _ : state) {
        // Starts the flight over once t has reached 1, so the floor never runs out of work.
        t = t >= 1 ? 0 : t + kFrame;
        for (size_t i = 0; i < out.size(); ++i) {
            const float u = 1 - t;
            // The control point of a quadratic curve, 32 above the midpoint. At t = 0.5 it weighs
            // one half, so the arc peaks at height 16.
            const Vector3 control = (start[i] + end[i]) * 0.5f + Vector3{0, 32, 0};
            out[i] =
                i % 2 ? start[i] + (end[i] - start[i]) * t : u * u * start[i] + 2 * u * t * control + t * t * end[i];
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_FlightFloor);

// One driver frame of a volley in flight: every bullet updated (placing and turning its pooled
// object), then checked; a bullet that arrives is launched again from the pool.
void BM_BulletsFrame(benchmark::State& state) {
    // Declared first and so destroyed last: the bullets go while the engine still exists.
    platform::engine::Engine engine;
    auto* pools = PoolManager::Instance();
    auto* templ = platform::engine::SceneObject::Create(ArenaSLG::ArenaSLGUtil::kArcherBulletPrefabName);
    templ->SetActive(false);
    auto entry = std::make_shared<platform::engine::PrefabPool>(templ);
    // One pooled object for each bullet of the volley. The pool has to be registered before the
    // first launch, which names this prefab.
    entry->preloadAmount = kBullets;
    pools->CreatePool(ArenaSLG::ArenaSLGUtil::kBulletPoolName, entry);
    auto* arena = platform::engine::SceneObject::Create("ArenaSLGManager");

    auto launch = [&](ArenaSLG::ArenaSLGBulletBase& b, int i) {
        ArenaSLG::ArenaSLGBulletData d;
        d.BulletPrefabPath = ArenaSLG::ArenaSLGUtil::kArcherBulletPrefabName;
        d.StartPos = {0, 0, 0};
        d.TargetPos = {static_cast<float>(i % 4), 0, 40};
        d.Speed = 20;
        d.ParentTF = &arena->transform();
        b.Init(d);
    };
    std::vector<std::unique_ptr<ArenaSLG::ArenaSLGBulletBase>> bullets;
    // Odd and even indices take different classes, the same split as in the floor.
    for (int i = 0; i < kBullets; ++i) {
        if (i % 2) bullets.push_back(std::make_unique<ArenaSLG::ArenaSLGBullet>());
        else bullets.push_back(std::make_unique<ArenaSLG::ArenaSLGProjectile>());
        launch(*bullets.back(), i);
    }
    for (auto _ : state) {
        for (auto it = bullets.rbegin(); it != bullets.rend(); ++it) (*it)->Update(kFrame);
        // Runs by index because the index decides which class replaces a finished bullet, which
        // keeps the mix half and half.
        for (int i = kBullets - 1; i >= 0; --i) {
            auto& b = bullets[static_cast<size_t>(i)];
            if (!b->CheckFinish()) continue;
            // The assignment destroys the finished bullet before launch initialises the new one.
            if (i % 2) b = std::make_unique<ArenaSLG::ArenaSLGBullet>();
            else b = std::make_unique<ArenaSLG::ArenaSLGProjectile>();
            launch(*b, i);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_BulletsFrame);

}  // namespace
