#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "arena/units/HurtComp.h"
#include "arena/units/UnitCompManager.h"
#include "arena/units/UnitEffectComp.h"

namespace {

// A battle's worth of soldiers, each with the hurt and effect components on its update list.
constexpr std::size_t kUnits = 2000;
constexpr float kFrame = 1.0f / 60.0f;

using ArenaSLG::FunComp::Func::HurtComp;
using ArenaSLG::FunComp::Func::UnitEffectComp;

// Floor: the same hurt windows advanced from plain arrays, no components or lists.
void BM_HurtWindowFloor(benchmark::State& state) {
    std::vector<float> current(kUnits, 0), last(kUnits, 1e9f);
    std::vector<char> hurt(kUnits, 1);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kUnits; ++i) {
            if (!hurt[i]) continue;
            current[i] += kFrame;
            if (current[i] >= last[i]) hurt[i] = 0;
        }
        benchmark::DoNotOptimize(current.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kUnits));
}
BENCHMARK(BM_HurtWindowFloor);

// Every unit's manager ticks its update list once per frame (hurt window open, no effects).
void BM_UnitManagersTick(benchmark::State& state) {
    std::vector<std::unique_ptr<ArenaSLG::UnitCompManager>> managers;
    managers.reserve(kUnits);
    for (std::size_t i = 0; i < kUnits; ++i) {
        auto m = std::make_unique<ArenaSLG::UnitCompManager>();
        auto* hurt = m->AddComponent<HurtComp>();
        hurt->mIsHurt = true;
        hurt->mLastTimer = 1e9f;
        m->AddComponent<UnitEffectComp>();
        managers.push_back(std::move(m));
    }
    for (auto _ : state) {
        for (auto& m : managers) m->Update(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kUnits));
}
BENCHMARK(BM_UnitManagersTick);

}  // namespace
