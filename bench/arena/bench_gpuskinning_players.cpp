/*
 * Measures advancing 2000 GPUSkinningPlayer objects by one 60 Hz frame, beside a floor that does
 * only the arithmetic from clip time to frame index. Both count one item per player and iteration,
 * so their item rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "arena/skinning/GPUSkinningPlayer.h"

namespace {

constexpr int kPlayers = 2000;
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<GPUSkinningAnimation> Soldier() {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->clips = {{"idle", 1.0f, 30, GPUSkinningWrapMode::Loop}, {"attack", 0.8f, 30, GPUSkinningWrapMode::Once}};
    return anim;
}

// Floor: the same frame indices from a plain array of clip times.
void BM_FrameIndexFloor(benchmark::State& state) {
    std::vector<float> times(kPlayers);
    // Start times are spread from 0 to 0.99 s, so the entries do not all share one frame index.
    for (int i = 0; i < kPlayers; ++i) times[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i % 100);
    long sum = 0;
    for (auto _ : state) {
        for (float& t : times) {
            // A one-second clip at 30 frames: t = 1.5 gives 45, which wraps to frame 15.
            sum += static_cast<int>(30.0f * t) % 30;
            t += kFrame;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_FrameIndexFloor);

void BM_AdvancePlayers(benchmark::State& state) {
    auto anim = Soldier();
    std::vector<std::unique_ptr<GPUSkinningPlayer>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(std::make_unique<GPUSkinningPlayer>(anim));
        // Odd players get the looping clip, even ones the clip that plays once.
        players.back()->Play(i % 2 ? "idle" : "attack", 0.01f * static_cast<float>(i % 100));
    }
    for (auto _ : state) {
        for (auto& p : players) p->Update(kFrame);
        benchmark::DoNotOptimize(players.front()->lastPlayingFrameIndex);
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_AdvancePlayers);

}  // namespace
