#pragma once
// Packages made at test time by the packer, served on loopback by the development server's
// resource host (main and fallback), and a host-mode package "R1" over a fresh sandbox.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "PumpUntil.h"
#include "ResourceHost.h"
#include "TestSupport.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourceDownloaderOperation.h"

namespace kdvtest {

namespace fs = std::filesystem;

// Bytes that differ per seed.
inline std::string Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

struct BundleSpec {
    std::string name;
    bool buildin = false;
    std::vector<std::string> tags;
    std::vector<std::string> dependencies;
    size_t size = 64 * 1024;  // of its one file
    unsigned seed = 1;
};

// Writes a source folder (one file per bundle, "<Name>/<name>.bytes") and packs it.
inline void PackPackage(const fs::path& source, const fs::path& out, const std::string& version,
                        const std::vector<BundleSpec>& bundles) {
    nlohmann::json build{{"package", "R1"}, {"version", version}, {"bundles", nlohmann::json::array()}};
    for (const auto& b : bundles) {
        build["bundles"].push_back({{"name", b.name},
                                    {"include", {b.name + "/"}},
                                    {"buildin", b.buildin},
                                    {"tags", b.tags},
                                    {"dependencies", b.dependencies}});
        WriteFile(source / b.name / (b.name + ".bytes"), Noise(b.size, b.seed));
    }
    WriteFile(source / "build.json", build.dump());
    const fs::path packer = BuildDir() / "apps" / "packer" / "kdv-packer";
    const std::string command =
        "'" + packer.string() + "' '" + source.string() + "' '" + out.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("packing failed: " + source.string());
}

// Main and fallback addresses of the resource files.
class TestRemoteServices : public platform::bundles::IRemoteServices {
public:
    TestRemoteServices(std::string main, std::string fallback)
        : main_(std::move(main)), fallback_(std::move(fallback)) {}
    std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return fallback_ + "/" + fileName; }

private:
    std::string main_, fallback_;
};

// An address nothing listens on (a port just released).
inline std::string DeadHostUrl() {
    DevServer probe;
    probe.Start();
    const std::string url = probe.baseUrl() + "/res";
    probe.Stop();
    return url;
}

inline std::vector<BundleSpec> DefaultBundles() {
    return {{"core", true, {"buildin"}, {}, 48 * 1024, 11}, {"p1", false, {"patch"}, {}, 96 * 1024, 21},
            {"p2", false, {"patch"}, {}, 96 * 1024, 22},    {"p3", false, {"patch"}, {}, 96 * 1024, 23},
            {"shared", false, {}, {}, 32 * 1024, 31},       {"map", false, {"map"}, {"shared"}, 64 * 1024, 32}};
}

struct RemoteFixture : EngineFixture {
    fs::path v1 = dir.path() / "v1";
    fs::path server = dir.path() / "v1" / "server";
    fs::path sandbox = dir.path() / "sandbox";
    // One server with both hosts under their own prefixes.
    std::unique_ptr<DevServer> mainServer;
    std::unique_ptr<ResourceHost> mainHost;
    std::unique_ptr<ResourceHost> fallbackHost;
    std::shared_ptr<platform::bundles::ResourcePackage> package;

    explicit RemoteFixture(const std::vector<BundleSpec>& bundles = DefaultBundles()) {
        PackPackage(dir.path() / "src1", v1, "1.0.0", bundles);
        Serve(server);
        platform::bundles::BundleSystem::Initialize();
    }
    ~RemoteFixture() {
        package.reset();
        mainHost.reset();
        fallbackHost.reset();
        platform::bundles::BundleSystem::Destroy();
    }

    // Serves another packed folder from both hosts (a new version on the server).
    void Serve(const fs::path& serverFolder) {
        mainHost.reset();
        fallbackHost.reset();
        mainServer = std::make_unique<DevServer>();
        mainHost = std::make_unique<ResourceHost>(*mainServer, serverFolder.string(), "/res");
        fallbackHost = std::make_unique<ResourceHost>(*mainServer, serverFolder.string(), "/fallback");
        if (!mainServer->Start()) throw std::runtime_error("cannot listen");
    }

    // Opens (or reopens, as a new run would) package R1 over the built-in side of v1.
    void OpenPackage(std::string mainUrl = {}, std::string fallbackUrl = {}) {
        if (mainUrl.empty()) mainUrl = mainHost->baseUrl();
        if (fallbackUrl.empty()) fallbackUrl = fallbackHost->baseUrl();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("R1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::HostPlayMode;
        p.buildinRoot = (v1 / "buildin").string();
        p.sandboxRoot = sandbox.string();
        p.remoteServices = std::make_shared<TestRemoteServices>(mainUrl, fallbackUrl);
        std::string error;
        if (!package->Initialize(std::move(p), &error)) throw std::runtime_error(error);
    }

    const platform::bundles::BundleInfo& Bundle(const std::string& name) const {
        return *package->manifest()->FindBundle(name);
    }

    // Runs a downloader to its end (bounded in wall time).
    bool Run(const std::shared_ptr<platform::bundles::ResourceDownloaderOperation>& op, double wallSeconds = 30) {
        op->BeginDownload();
        return PumpUntil(
            *this, [&] { return op->isDone(); }, wallSeconds);
    }

    int Requests(const ResourceHost& host) const { return static_cast<int>(host.requests().size()); }
};

}  // namespace kdvtest
