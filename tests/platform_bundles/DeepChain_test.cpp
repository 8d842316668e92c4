// A dependency chain thousands of bundles deep, walked on a thread with a small stack: the
// opens of a bundle and the chains a downloader collects never recurse.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourceDownloaderOperation.h"
#include "platform/bundles/ResourcePackage.h"

namespace fs = std::filesystem;
using namespace platform::bundles;

namespace {

constexpr int kDepth = 3000;
// One stack frame per bundle would leave 262144 / 3000, about 87 bytes for each, too little for a
// walk that recurses.
constexpr size_t kSmallStack = 256 * 1024;

// Runs `fn` on a thread of its own with a small stack and waits for it.
void RunOnSmallStack(std::function<void()> fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kSmallStack);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes,
    // so `fn` travels through the void pointer. It is a parameter of this call and stays valid
    // because the join below waits for the thread.
    auto body = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    // A failed ASSERT leaves this helper but not the test that called it, which is why the tests
    // check their handles and operations for null afterwards.
    ASSERT_EQ(pthread_create(&thread, &attr, body, &fn), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Packs "c0" .. "c<depth-1>", each with one text asset and depending on the next.
fs::path PackChain(const fs::path& folder, bool buildin) {
    const fs::path source = folder / "src";
    nlohmann::json build{{"package", "C1"}, {"version", "1.0.0"}, {"bundles", nlohmann::json::array()}};
    for (int i = 0; i < kDepth; ++i) {
        const std::string name = "c" + std::to_string(i);
        fs::create_directories(source / name);
        std::ofstream(source / name / (name + ".txt")) << i;
        nlohmann::json deps = nlohmann::json::array();
        // The last bundle, c2999, gets an empty list, and that ends the chain.
        if (i + 1 < kDepth) deps.push_back("c" + std::to_string(i + 1));
        build["bundles"].push_back(
            {{"name", name}, {"include", {name + "/"}}, {"buildin", buildin}, {"dependencies", deps}});
    }
    // The temporary stream closes at the end of the statement, so the build file is complete
    // before the packer starts.
    std::ofstream(source / "build.json") << build.dump();
    const fs::path out = folder / "out";
    const std::string command = "'" + (kdvtest::BuildDir() / "apps" / "packer" / "kdv-packer").string() + "' '" +
                                source.string() + "' '" + out.string() + "' > /dev/null";
    // ADD_FAILURE and not an ASSERT, because ASSERT macros need a function that returns void.
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "packing failed";
    return out;
}

// The engine part is built before the bundle system starts and goes away after it ends. The
// package is dropped before `Destroy`, so no reference held here outlives the system.
struct ChainFixture : kdvtest::EngineFixture {
    std::shared_ptr<ResourcePackage> package;
    ChainFixture() { BundleSystem::Initialize(); }
    ~ChainFixture() {
        package.reset();
        BundleSystem::Destroy();
    }
    // Call it after `PackChain`, whose output folder it reads. The sandbox lies in the fixture's
    // own folder and nothing here fills it, so host mode finds no downloaded bundle.
    void Open(const fs::path& packed, EPlayMode mode) {
        package = BundleSystem::CreatePackage("C1");
        InitializeParameters p;
        p.playMode = mode;
        p.buildinRoot = (packed / "buildin").string();
        p.sandboxRoot = (dir.path() / "sandbox").string();
        std::string error;
        ASSERT_TRUE(package->Initialize(std::move(p), &error)) << error;
    }
};

}  // namespace

TEST(DeepChain, LoadingTheTopAssetOpensTheWholeChainOnASmallStack) {
    ChainFixture f;
    const fs::path packed = PackChain(f.dir.path(), true);
    f.Open(packed, EPlayMode::OfflinePlayMode);
    std::shared_ptr<AssetHandle> handle;
    // The load alone runs on the small stack; the checks follow on the test's own thread once it
    // has been joined.
    RunOnSmallStack([&] { handle = f.package->LoadAssetSync("c0/c0.txt"); });
    ASSERT_TRUE(handle);
    ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->LastError();
    EXPECT_EQ(f.package->OpenBundleCount(), kDepth);
    // The chain includes the bundle asked for, so c0 gives 3000 entries and not 2999.
    const auto chain = f.package->manifest()->DependencyChain({"c0"});
    ASSERT_EQ(chain.size(), static_cast<size_t>(kDepth));
    EXPECT_EQ(chain.front()->bundleName, "c" + std::to_string(kDepth - 1)) << "dependencies come first";
    EXPECT_EQ(chain.back()->bundleName, "c0");
    handle->Release();
}

TEST(DeepChain, ADownloaderByAssetCollectsTheWholeChainOnASmallStack) {
    ChainFixture f;
    // Not built in, so in host mode each bundle of the chain has to be downloaded.
    const fs::path packed = PackChain(f.dir.path(), false);
    f.Open(packed, EPlayMode::HostPlayMode);
    std::shared_ptr<ResourceDownloaderOperation> op;
    std::shared_ptr<AssetHandle> handle;
    RunOnSmallStack([&] {
        // c7 already belongs to the chain of c0. Counting both chains separately would give 3000 +
        // 2993; the total has to stay 3000.
        op = ResourceDownloaderOperation::CreateByAssets(f.package, {"c0/c0.txt", "c7/c7.txt"}, 10, 0);
        handle = f.package->LoadAssetSync("c0/c0.txt");
    });
    ASSERT_TRUE(op);
    EXPECT_EQ(op->TotalDownloadCount(), kDepth) << "each bundle of the chain once";
    ASSERT_TRUE(handle);
    // No download has been run, so the load has to fail, but it must do so with a message and not
    // by running out of stack.
    EXPECT_EQ(handle->Status(), EOperationStatus::Failed);
    // The walk reached the far end: the deepest dependency is the first one it tries to open.
    EXPECT_NE(handle->LastError().find("needs download: c" + std::to_string(kDepth - 1) + "_"), std::string::npos)
        << handle->LastError();
}
