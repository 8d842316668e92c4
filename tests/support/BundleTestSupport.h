#pragma once
// Test packages: the packer builds them from tests/platform_bundles/fixture at build time;
// each test works on its own copy so it may damage files freely.
#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "platform/bundles/BundleSystem.h"

namespace kdvtest {

// The build folder: from the environment CTest sets, else two levels above the test program.
inline std::filesystem::path PackedFixture() {
    std::filesystem::path build = BuildDir();
    if (build == ".") build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "T1";
}

// An engine whose built-in data folder holds the fixture package's built-in side, a copy of
// its server side, and a package "T1" made the default one.
struct BundleFixture : EngineFixture {
    std::filesystem::path buildin;
    std::filesystem::path server;
    std::filesystem::path sandbox;
    std::shared_ptr<platform::bundles::ResourcePackage> package;

    BundleFixture() {
        namespace fs = std::filesystem;
        buildin = engine->application().streamingAssetsPath;
        server = dir.path() / "server";
        sandbox = fs::path(engine->application().persistentDataPath) / "Bundles" / "T1";
        fs::copy(PackedFixture() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(PackedFixture() / "server", server, fs::copy_options::recursive);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("T1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
    }
    ~BundleFixture() {
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }

    platform::bundles::InitializeParameters Parameters(
        platform::bundles::EPlayMode mode, std::shared_ptr<platform::bundles::IDecryptionServices> decryption) const {
        platform::bundles::InitializeParameters p;
        p.playMode = mode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = sandbox.string();
        p.decryptionServices = std::move(decryption);
        return p;
    }
    // The manifest entry of a bundle.
    const platform::bundles::BundleInfo& Bundle(const std::string& name) const {
        return *package->manifest()->FindBundle(name);
    }
};

// Answers the offset it was given (the real service answers 32).
class FixedOffsetDecryption : public platform::bundles::IDecryptionServices {
public:
    explicit FixedOffsetDecryption(uint64_t offset) : offset_(offset) {}
    uint64_t LoadFromFileOffset(const platform::bundles::DecryptFileInfo&) override { return offset_; }
    std::vector<uint8_t> LoadFromMemory(const platform::bundles::DecryptFileInfo&) override { return {}; }
    std::vector<uint8_t> LoadFromStream(const platform::bundles::DecryptFileInfo&) override { return {}; }
    unsigned GetManagedReadBufferSize() override { return 0; }

private:
    uint64_t offset_;
};

}  // namespace kdvtest
