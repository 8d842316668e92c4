// A raise of the host bus to 10 listeners, beside calling the same 10 std::functions directly.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/events/CSEventManager.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/Engine.h"

namespace {

// Measures what it costs to hand one changing integer to ten Sinks, through plain functions and
// through two event managers. The host bus calls On with a typed int, while the shared bus calls
// OnAny with four EventArg values, of which the first is read. Listeners live in static state of
// the managers, so each bus benchmark resets its manager before adding its own.
struct Sink {
    int64_t sum = 0;
    void On(int v) { sum += v; }
    void OnAny(const EventArg& a, const EventArg&, const EventArg&, const EventArg&) { sum += a.AsInteger(); }
};

void BM_Floor_TenStdFunctions(benchmark::State& state) {
    Sink sinks[10];
    std::vector<std::function<void(int)>> fns;
    for (auto& s : sinks) fns.emplace_back([&s](int v) { s.On(v); });
    int v = 0;
    for (auto _ : state) {
        for (auto& f : fns) f(++v);
        benchmark::DoNotOptimize(sinks[0].sum);
    }
}
BENCHMARK(BM_Floor_TenStdFunctions);

void BM_HostBus_RaiseToTen(benchmark::State& state) {
    platform::engine::Engine engine;
    CSEventManager::ResetForTest();
    Sink sinks[10];
    for (auto& s : sinks) CSEventManager::AddListener(CSEventType::Test, CSEventManager::Act<int>::Bind(&s, &Sink::On));
    int v = 0;
    for (auto _ : state) {
        CSEventManager::Dispatch(CSEventType::Test, ++v);
        benchmark::DoNotOptimize(sinks[0].sum);
    }
    // The listeners are bound to sinks on this stack frame, so they are removed before the sinks
    // go out of scope.
    CSEventManager::ResetForTest();
}
BENCHMARK(BM_HostBus_RaiseToTen);

void BM_SharedBus_RaiseToTen(benchmark::State& state) {
    platform::engine::Engine engine;
    GlobalEventManager::ResetForTest();
    Sink sinks[10];
    for (auto& s : sinks)
        GlobalEventManager::AddListener(GlobalEventType::Test, GlobalEventManager::Act::Bind(&s, &Sink::OnAny));
    int v = 0;
    for (auto _ : state) {
        GlobalEventManager::Dispatch(GlobalEventType::Test, ++v);
        benchmark::DoNotOptimize(sinks[0].sum);
    }
    GlobalEventManager::ResetForTest();
}
BENCHMARK(BM_SharedBus_RaiseToTen);

}  // namespace
