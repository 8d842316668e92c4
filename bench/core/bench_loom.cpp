// Queue-to-run throughput of the main-thread dispatcher with 4 producer threads, beside a
// plain locked vector that is swapped and run the same way.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Loom.h"
#include "platform/engine/Engine.h"

namespace {
// Has several threads queue small tasks while the benchmark's own thread drains them, and counts
// tasks per second. Run holds the shared loop and takes the queue and drain steps as callables, so
// the locked vector and Loom get the same load of 4 x 10,000 = 40,000 tasks per iteration.
constexpr int kProducers = 4;
constexpr int kEach = 10000;

template <class Queue, class Drain>
void Run(benchmark::State& state, Queue queue, Drain drain) {
    for (auto _ : state) {
        std::atomic<int> ran{0};
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.emplace_back([&] {
                // Each task refers to the local counter ran. The drain loop below ends only when
                // all tasks have run, so none is left to touch it after the iteration.
                for (int i = 0; i < kEach; ++i) queue([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            });
        while (ran.load(std::memory_order_relaxed) < kProducers * kEach) drain();
        for (auto& t : producers) t.join();
    }
    state.SetItemsProcessed(state.iterations() * kProducers * kEach);
}

void BM_Floor_LockedVector(benchmark::State& state) {
    std::mutex m;
    std::vector<std::function<void()>> queued, batch;
    Run(
        state,
        [&](std::function<void()> f) {
            std::lock_guard lock(m);
            queued.push_back(std::move(f));
        },
        [&] {
            {
                std::lock_guard lock(m);
                // The lock covers only the swap, so producers can go on queueing while the batch
                // runs. Swapping also hands the cleared vector's capacity back for reuse.
                batch.swap(queued);
            }
            for (auto& f : batch) f();
            batch.clear();
        });
}
BENCHMARK(BM_Floor_LockedVector)->UseRealTime();

void BM_Loom_QueueToRun(benchmark::State& state) {
    platform::engine::Engine engine;
    Loom::ResetForTests();
    Loom* loom = Loom::Instance();
    Run(
        state, [](std::function<void()> f) { Loom::QueueOnMainThread(std::move(f)); }, [&] { loom->FrameStep(); });
    Loom::ResetForTests();
}
BENCHMARK(BM_Loom_QueueToRun)->UseRealTime();

}  // namespace
