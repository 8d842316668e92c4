// Synchronous loads of a 4 KB text asset from a bundle in the sandbox cache, beside the floor:
// reading the same bytes from a plain file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/bundles/BundleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/templates/TextAsset.h"

namespace fs = std::filesystem;
using namespace platform::bundles;

namespace {
// Sets up a package whose text bundle is already in the sandbox, plus a plain file with the same
// text for the floor. Root has to stay the first member, since plainFile's initialiser uses it.
struct CachedPackage {
    fs::path root = fs::temp_directory_path() / ("kdv-bench-" + std::to_string(::getpid()));
    std::unique_ptr<platform::engine::Engine> engine;
    std::shared_ptr<ResourcePackage> package;
    fs::path plainFile = root / "plain.txt";

    CachedPackage() {
        fs::create_directories(root / "sandbox");
        platform::engine::Engine::Options options;
        options.persistentDataPath = (root / "persistent").string();
        options.streamingAssetsPath = (root / "buildin").string();
        fs::create_directories(options.persistentDataPath);
        // The built-in folder is filled before the engine and the package are given its path.
        fs::copy(fs::path(KDV_BENCH_PACKAGE) / "buildin", options.streamingAssetsPath, fs::copy_options::recursive);
        engine = std::make_unique<platform::engine::Engine>(options);
        BundleSystem::Initialize();
        package = BundleSystem::CreatePackage("B1");
        InitializeParameters p;
        p.playMode = EPlayMode::HostPlayMode;
        p.buildinRoot = options.streamingAssetsPath;
        p.sandboxRoot = (root / "sandbox").string();
        std::string error;
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);
        // Puts the bundle into the sandbox by hand, so no download is involved. Admit gets a copy,
        // which leaves the source package as it was.
        const BundleInfo& info = *package->manifest()->FindBundle("text");
        fs::copy_file(fs::path(KDV_BENCH_PACKAGE) / "server" / info.fileName, root / "download.part");
        if (!package->sandbox().Admit(root / "download.part", info, &error)) throw std::runtime_error(error);
        auto h = package->LoadAssetSync("Text/Big4K.txt");
        // Writes the loaded text out in binary mode, so the floor reads the same bytes. Release
        // and unload then let go of the asset before anything is timed.
        std::ofstream(plainFile, std::ios::binary) << h->GetAssetObject<platform::engine::TextAsset>()->text();
        h->Release();
        package->UnloadUnusedAssets();
    }
    // The package handle and the bundle system go before the engine, and the files last. The error
    // code keeps a failed removal from throwing here.
    ~CachedPackage() {
        package.reset();
        BundleSystem::Destroy();
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

CachedPackage& Fixture() {
    // Built on first use and shared by all three benchmarks, so each must release its handles for
    // the next.
    static CachedPackage p;
    return p;
}
}  // namespace

static void BM_Floor_PlainFileRead4K(benchmark::State& state) {
    auto& f = Fixture();
    for (auto _ : state) {
        // Opens the file anew in each iteration, so the cost of opening is part of the floor.
        std::ifstream in(f.plainFile, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string bytes = s.str();
        benchmark::DoNotOptimize(bytes);
    }
    // A fixed count, which relies on the asset being 4 KB.
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_Floor_PlainFileRead4K);

// The asset stays loaded between loads (another handle holds it): the usual case in a cache.
static void BM_SyncLoad4K_CachedBundle_Resident(benchmark::State& state) {
    auto& f = Fixture();
    auto keep = f.package->LoadAssetSync("Text/Big4K.txt");
    for (auto _ : state) {
        auto h = f.package->LoadAssetSync("Text/Big4K.txt");
        benchmark::DoNotOptimize(h->AssetObject());
        h->Release();
    }
    // Releases the holding handle before unloading, so the cold benchmark does not start with this
    // one's asset held.
    keep->Release();
    f.package->UnloadUnusedAssets();
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_SyncLoad4K_CachedBundle_Resident);

// Every load opens the cached bundle again (hash check of the whole file, archive, entry).
static void BM_SyncLoad4K_CachedBundle_Cold(benchmark::State& state) {
    auto& f = Fixture();
    for (auto _ : state) {
        auto h = f.package->LoadAssetSync("Text/Big4K.txt");
        benchmark::DoNotOptimize(h->AssetObject());
        h->Release();
        // Has to follow the release: while a handle still held the asset, the next pass would not
        // be a cold load.
        f.package->UnloadUnusedAssets();
    }
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_SyncLoad4K_CachedBundle_Cold);
