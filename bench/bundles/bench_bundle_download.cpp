// 200 MB in 500 bundles from the loopback resource host into the verified sandbox cache,
// beside the floor: the curl program fetching the same files in one run, same concurrency,
// without any check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ServedPackage.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;

namespace {

// Fetches one set of served files in two ways and reports bytes per second for each.
// BM_DownloadVerified builds a fresh engine and bundle system per iteration and steps the engine
// until the downloader is done; BM_CurlPeer writes the same file list into a config and runs curl
// on it. Both start from an emptied output folder and use kConcurrent, so their rates can be
// compared.
constexpr int kBundles = 500;
constexpr size_t kBundleBytes = 400 * 1024;  // 500 x 400 KiB = 200 MiB
constexpr int kConcurrent = 8;

benchsupport::ServedPackage& Shared() {
    static benchsupport::ServedPackage served("B2", kBundles, kBundleBytes);
    return served;
}

void BM_DownloadVerified(benchmark::State& state) {
    auto& served = Shared();
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path run = served.root / "run";
        fs::remove_all(run);
        platform::engine::Engine::Options options;
        options.persistentDataPath = (run / "data").string();
        options.streamingAssetsPath = served.buildin().string();
        fs::create_directories(options.persistentDataPath);
        platform::engine::Engine engine(options);
        platform::bundles::BundleSystem::Initialize();
        auto package = served.Open(run / "sandbox");
        auto op = platform::bundles::ResourceDownloaderOperation::CreateByTags(package, {"patch"}, kConcurrent, 0);
        state.ResumeTiming();
        op->BeginDownload();
        while (!op->isDone()) {
            engine.Step(1.0 / 60.0);
            // The short sleep leaves the processor to the transfers between polls. Engine time
            // runs ahead of the clock here, as each step counts for 1/60 s.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        state.PauseTiming();
        if (!op->Succeeded() || op->TotalDownloadCount() != kBundles) {
            std::fprintf(stderr, "download: %d files, %s\n", op->TotalDownloadCount(), op->Error().c_str());
            std::abort();
        }
        bytes += op->TotalDownloadBytes();
        // The operation and the package are released before Destroy; the engine goes last, at the
        // end of the iteration's scope.
        op.reset();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DownloadVerified)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Floor: one curl run over the same files, same number of transfers at once, no checks.
void BM_CurlPeer(benchmark::State& state) {
    auto& served = Shared();
    const fs::path out = served.root / "curl";
    const fs::path config = served.root / "curl.config";
    {
        // The enclosing block closes the stream, so the whole list is on disk before curl reads
        // it.
        std::ofstream list(config);
        for (const auto& file : served.files)
            list << "url = \"" << served.host->baseUrl() << "/" << file << "\"\noutput = \"" << (out / file).string()
                 << "\"\n";
    }
    // With -f an HTTP error becomes a failing exit code, which the check of std::system relies on.
    const std::string command = "curl -s -f --parallel --parallel-max " + std::to_string(kConcurrent) + " -K '" +
                                config.string() + "' > /dev/null 2>&1";
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
        // curl's output is discarded, so the bytes are worked out: 500 x 409,600 = 204,800,000 per
        // iteration.
        bytes += static_cast<int64_t>(kBundles) * static_cast<int64_t>(kBundleBytes);
    }
    state.SetBytesProcessed(bytes);
}
// The transfers run in a child process, whose CPU time is not counted for this one, so wall time
// is needed.
BENCHMARK(BM_CurlPeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
