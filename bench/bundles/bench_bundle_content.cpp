// Content at scale, on loopback, with frames paced at the client's 45 per second:
// - the first install of many small bundles (1,000 and 5,000 of 20 KB): wall time and frames;
// - the install of 10 bundles of 50 MB and the first asynchronous opens of them: the longest frame;
// - the warm completeness check of 5,000 cached bundles, beside a plain loop that stats the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServedPackage.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;
using platform::bundles::ResourceDownloaderOperation;

namespace {

// Drives the bundle system through a real engine that is stepped by hand. Small and Big build a
// served package once per process, a Run opens it over a folder, and PacedUntil steps the engine
// until a downloader or a set of asset handles reports done. What lies in the folder decides what
// is timed: Install empties it before each iteration, while the open and warm-cache benchmarks
// fill theirs once and come back to it with a new Run.
constexpr int kFrameRate = 45;
constexpr int kConcurrent = 10;  // the downloads' slots in the client
constexpr size_t kSmallBytes = 20 * 1024;
constexpr size_t kBigBytes = 50u * 1024 * 1024;
constexpr int kBigBundles = 10;

// Indexing the map inserts a null pointer for a count not seen before, and the test below then
// builds the package, named S1000 for 1,000. Later calls return the same one, so
// BM_FirstInstallManySmall and WarmCache share the 5,000 files.
benchsupport::ServedPackage& Small(int count) {
    static std::map<int, std::unique_ptr<benchsupport::ServedPackage>> packages;
    auto& served = packages[count];
    std::string name = "S";
    name += std::to_string(count);
    if (!served) served = std::make_unique<benchsupport::ServedPackage>(name, count, kSmallBytes);
    return *served;
}

benchsupport::ServedPackage& Big() {
    static benchsupport::ServedPackage served("L10", kBigBundles, kBigBytes);
    return served;
}

// One run of the client's process: an engine over a data folder and the bundle system.
struct Run {
    std::unique_ptr<platform::engine::Engine> engine;
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    // Data and sandbox both lie under the given folder, so a second Run over the same folder finds
    // what the first one installed. create_directories accepts a folder that already exists, which
    // such a reopening needs.
    Run(const benchsupport::ServedPackage& served, const fs::path& folder) {
        platform::engine::Engine::Options options;
        options.persistentDataPath = (folder / "data").string();
        options.streamingAssetsPath = served.buildin().string();
        fs::create_directories(options.persistentDataPath);
        engine = std::make_unique<platform::engine::Engine>(options);
        platform::bundles::BundleSystem::Initialize();
        package = served.Open(folder / "sandbox");
    }
    // The package is let go before the bundle system is destroyed. The engine is a member, so it
    // outlives this body and is still there while Destroy runs.
    ~Run() {
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }
};

// Times here are in seconds; the counters multiply by 1000 to report milliseconds.
struct Frames {
    int count = 0;
    double longest = 0;
};

// Frames at the client's rate until `done`; the longest one is the engine step alone.
Frames PacedUntil(platform::engine::Engine& engine, const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    // 1/45 s is not a whole number of clock ticks, so the cast cuts it down: with nanosecond ticks
    // a frame is 22,222,222 ns.
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFrameRate));
    Frames frames;
    auto next = Clock::now();
    const auto deadline = next + std::chrono::seconds(120);
    while (!done()) {
        // A stalled operation would keep this loop going for ever, so it ends the whole program
        // instead of reporting a time.
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "not done within 120 s\n");
            std::abort();
        }
        const auto began = Clock::now();
        // The engine is told that 1/45 s has passed however long the previous frame really took.
        engine.Step(1.0 / kFrameRate);
        frames.longest = std::max(frames.longest, std::chrono::duration<double>(Clock::now() - began).count());
        ++frames.count;
        // The schedule moves by whole frames from the start, not from the end of the step, so a
        // late frame is caught up. After a first step of 60 ms the targets of 22 and 44 ms have
        // passed, their sleeps return at once, and the loop waits again at 67 ms.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return frames;
}

void Install(benchmark::State& state, benchsupport::ServedPackage& served, int expected) {
    Frames worst;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = served.root / "run";
        // Without this the second iteration would find the files of the first in the sandbox and
        // have nothing to download.
        fs::remove_all(folder);
        Run run(served, folder);
        auto op = ResourceDownloaderOperation::CreateByTags(run.package, {"patch"}, kConcurrent, 0);
        state.ResumeTiming();
        op->BeginDownload();
        const Frames f = PacedUntil(*run.engine, [&] { return op->isDone(); });
        state.PauseTiming();
        // The count is checked as well as the success, since an operation that covered fewer files
        // would give a short time that means nothing.
        if (!op->Succeeded() || op->TotalDownloadCount() != expected) {
            std::fprintf(stderr, "download: %d files, %s\n", op->TotalDownloadCount(), op->Error().c_str());
            std::abort();
        }
        worst.longest = std::max(worst.longest, f.longest);
        frames += f.count;
        op.reset();
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iterations, so 300 frames over 3 iterations show as
    // 100. The longest frame is the worst of all iterations, not an average.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["longest_frame_ms"] = worst.longest * 1000;
}

void BM_FirstInstallManySmall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Install(state, Small(count), count);
}
// Wall time is used because most of an install is spent in paced sleeps, which the CPU time of
// this thread leaves out.
BENCHMARK(BM_FirstInstallManySmall)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BigBundleInstall(benchmark::State& state) { Install(state, Big(), kBigBundles); }
BENCHMARK(BM_BigBundleInstall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Each iteration is a new run over the installed cache: its first asynchronous opens.
void BM_FirstOpensOfBigBundles(benchmark::State& state) {
    auto& served = Big();
    // This folder is kept apart from the "run" folder, which Install deletes.
    const fs::path folder = served.root / "opened";
    {
        // This Run fills the cache and ends with its block, so the bundle system is shut down
        // before the first timed Run initialises it again.
        Run run(served, folder);
        auto op = ResourceDownloaderOperation::CreateByTags(run.package, {"patch"}, kConcurrent, 0);
        op->BeginDownload();
        PacedUntil(*run.engine, [&] { return op->isDone(); });
        if (!op->Succeeded()) std::abort();
    }
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Run run(served, folder);
        state.ResumeTiming();
        std::vector<std::shared_ptr<platform::bundles::AssetHandle>> handles;
        for (int i = 0; i < kBigBundles; ++i) {
            std::string name = "b";
            name += std::to_string(i);
            // The path for i = 0 is b0/b0.bytes. All ten opens are requested before the first
            // frame, so they are pending together.
            handles.push_back(run.package->LoadAssetAsync(name + "/" + name + ".bytes"));
        }
        const Frames f = PacedUntil(*run.engine, [&] {
            return std::all_of(handles.begin(), handles.end(), [](const auto& h) { return h->IsDone(); });
        });
        state.PauseTiming();
        for (const auto& h : handles)
            if (h->Status() != platform::bundles::EOperationStatus::Succeed) {
                std::fprintf(stderr, "open: %s\n", h->LastError().c_str());
                std::abort();
            }
        longest = std::max(longest, f.longest);
        // Handles are released while their Run is still alive, and with the timer paused.
        for (const auto& h : handles) h->Release();
        handles.clear();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(BM_FirstOpensOfBigBundles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The 5,000 bundles installed once, then each iteration is a warm start's check.
struct WarmCache {
    // The order of these members matters: folder is initialised from served, and run, declared
    // last, is destroyed first.
    benchsupport::ServedPackage& served = Small(5000);
    fs::path folder = served.root / "warm";
    std::unique_ptr<Run> run;
    WarmCache() {
        run = std::make_unique<Run>(served, folder);
        auto op = ResourceDownloaderOperation::CreateByTags(run->package, {"patch"}, kConcurrent, 0);
        op->BeginDownload();
        PacedUntil(*run->engine, [&] { return op->isDone(); });
        if (!op->Succeeded()) std::abort();
        // Assigning the new Run directly would build it first and destroy the old one afterwards,
        // and the old destructor's Destroy would then shut down the system just initialised.
        run.reset();
        run = std::make_unique<Run>(served, folder);  // a new start: records read from the file
    }
};

WarmCache& Warm() {
    // Small's map is completed during this constructor, so at exit it is destroyed after warm,
    // whose Run uses a package from it.
    static WarmCache warm;
    return warm;
}

void BM_WarmCompletenessCheck(benchmark::State& state) {
    auto& warm = Warm();
    for (auto _ : state) {
        // Creating the downloader is the whole measured work: it decides which tagged bundles are
        // still needed, and nothing is begun. A count of zero means that every one was found in
        // the cache.
        auto op = ResourceDownloaderOperation::CreateByTags(warm.run->package, {"patch"}, kConcurrent, 0);
        if (op->TotalDownloadCount() != 0) state.SkipWithError("the warm cache is not complete");
        benchmark::DoNotOptimize(op);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_WarmCompletenessCheck)->Unit(benchmark::kMillisecond);

// Floor: a plain loop that stats the same 5,000 cached files.
void BM_StatTheSameFiles(benchmark::State& state) {
    auto& warm = Warm();
    // The folder comes from the package itself, so both benchmarks look at the same files on disk.
    const fs::path cache = warm.run->package->sandbox().CacheFolder();
    for (auto _ : state) {
        int64_t total = 0;
        std::error_code ec;
        for (const auto& file : warm.served.files) total += static_cast<int64_t>(fs::file_size(cache / file, ec));
        if (ec) state.SkipWithError("a cached file is missing");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_StatTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
