// 200 MB in 500 bundles from the loopback resource host into the verified sandbox cache,
// beside the floor: the curl program fetching the same files in one run, same concurrency,
// without any check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "ResourceHost.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBundles = 500;
constexpr size_t kBundleBytes = 400 * 1024;  // 500 x 400 KiB = 200 MiB
constexpr int kConcurrent = 8;

class Remote : public platform::bundles::IRemoteServices {
public:
    explicit Remote(std::string base) : base_(std::move(base)) {}
    std::string GetRemoteMainURL(const std::string& f) override { return base_ + "/" + f; }
    std::string GetRemoteFallbackURL(const std::string& f) override { return base_ + "/" + f; }

private:
    std::string base_;
};

// Packed once per program: the source, the package and the host serving it.
struct Served {
    fs::path root = fs::temp_directory_path() / ("kdv-bench-bundles-" + std::to_string(::getpid()));
    DevServer server;
    std::unique_ptr<ResourceHost> host;
    std::vector<std::string> files;

    Served() {
        const fs::path source = root / "src";
        nlohmann::json build{{"package", "B2"}, {"version", "1.0.0"}, {"bundles", nlohmann::json::array()}};
        std::mt19937 random(7);
        std::string bytes(kBundleBytes, '\0');
        for (int i = 0; i < kBundles; ++i) {
            std::string name = "b";
            name += std::to_string(i);
            for (auto& c : bytes) c = static_cast<char>(random() & 0xff);
            fs::create_directories(source / name);
            std::ofstream(source / name / (name + ".bytes"), std::ios::binary) << bytes;
            build["bundles"].push_back({{"name", name}, {"include", {name + "/"}}, {"buildin", false}, {"tags", {"patch"}}});
        }
        std::ofstream(source / "build.json") << build.dump();
        const std::string command = std::string("'") + KDV_BENCH_PACKER + "' '" + source.string() + "' '" +
                                    (root / "out").string() + "' > /dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("packing failed");
        for (const auto& entry : fs::directory_iterator(root / "out" / "server"))
            if (entry.path().extension() == ".bundle") files.push_back(entry.path().filename().string());
        host = std::make_unique<ResourceHost>(server, (root / "out" / "server").string());
        if (!server.Start()) throw std::runtime_error("cannot listen");
    }
    ~Served() {
        host.reset();
        server.Stop();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Served& Shared() {
    static Served served;
    return served;
}

void BM_DownloadVerified(benchmark::State& state) {
    Served& served = Shared();
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path run = served.root / "run";
        fs::remove_all(run);
        platform::engine::Engine::Options options;
        options.persistentDataPath = (run / "data").string();
        options.streamingAssetsPath = (served.root / "out" / "buildin").string();
        fs::create_directories(options.persistentDataPath);
        platform::engine::Engine engine(options);
        platform::bundles::BundleSystem::Initialize();
        auto package = platform::bundles::BundleSystem::CreatePackage("B2");
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::HostPlayMode;
        p.buildinRoot = options.streamingAssetsPath;
        p.sandboxRoot = (run / "sandbox").string();
        p.remoteServices = std::make_shared<Remote>(served.host->baseUrl());
        std::string error;
        if (!package->Initialize(std::move(p), &error)) {
            std::fprintf(stderr, "initialize: %s\n", error.c_str());
            std::abort();
        }
        auto op = platform::bundles::ResourceDownloaderOperation::CreateByTags(package, {"patch"}, kConcurrent, 0);
        state.ResumeTiming();
        op->BeginDownload();
        while (!op->isDone()) {
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        state.PauseTiming();
        if (!op->Succeeded() || op->TotalDownloadCount() != kBundles) {
            std::fprintf(stderr, "download: %d files, %s\n", op->TotalDownloadCount(), op->Error().c_str());
            std::abort();
        }
        bytes += op->TotalDownloadBytes();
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
    Served& served = Shared();
    const fs::path out = served.root / "curl";
    const fs::path config = served.root / "curl.config";
    {
        std::ofstream list(config);
        for (const auto& file : served.files)
            list << "url = \"" << served.host->baseUrl() << "/" << file << "\"\noutput = \"" << (out / file).string() << "\"\n";
    }
    const std::string command = "curl -s -f --parallel --parallel-max " + std::to_string(kConcurrent) + " -K '" +
                                config.string() + "' > /dev/null 2>&1";
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
        bytes += static_cast<int64_t>(kBundles) * static_cast<int64_t>(kBundleBytes);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_CurlPeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
