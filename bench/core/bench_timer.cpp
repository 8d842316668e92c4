// One frame of the timer service with 10,000 live timers, beside a plain loop that adds the
// frame time to 10,000 counters and compares each with its interval.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/timers/Timer.h"
#include "platform/engine/Engine.h"

namespace {
constexpr int kTimers = 10000;

void PerTimer(benchmark::State& state) {
    state.counters["ns_per_timer"] =
        benchmark::Counter(kTimers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Floor_PlainCounters(benchmark::State& state) {
    struct Plain {
        float interval, current;
        bool done;
    };
    std::vector<Plain> plain(kTimers, Plain{1e9f, 0, false});
    for (auto _ : state) {
        for (auto& p : plain) {
            p.current += 0.016f;
            if (p.interval <= p.current) p.done = true;
        }
        benchmark::DoNotOptimize(plain.data());
    }
    PerTimer(state);
}
BENCHMARK(BM_Floor_PlainCounters);

// `firing`: every timer fires every frame (interval 0, repeating), else none fires.
void TimerFrame(benchmark::State& state, bool firing) {
    platform::engine::Engine engine;
    Timer::ResetForTests();
    Timer* timer = Timer::Instance();
    int64_t calls = 0;
    auto callback = TimerCallBack::FromCallable([&calls](const std::vector<EventArg>&) { ++calls; });
    for (int i = 0; i < kTimers; ++i) timer->Register(callback, firing ? 0.0f : 1e9f, -1);
    engine.Step(1.0 / 60);  // joins the timers; later frames count time
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        engine.time().frameCount++;
        timer->Step();
    }
    benchmark::DoNotOptimize(calls);
    PerTimer(state);
    Timer::ResetForTests();
}
void BM_Timer_Frame_NoneFiring(benchmark::State& state) { TimerFrame(state, false); }
void BM_Timer_Frame_AllFiring(benchmark::State& state) { TimerFrame(state, true); }
BENCHMARK(BM_Timer_Frame_NoneFiring);
BENCHMARK(BM_Timer_Frame_AllFiring);

}  // namespace
