/*
 * Prepares a real packed package on disk, serves it over HTTP and opens clients on it. The
 * constructor does the costly work once: it writes the sources, runs the packer, lists the packed
 * bundles and starts the server. Open can then be given an empty sandbox or a filled one to
 * compare a first download with a cached start. A ServedPackage must outlive the packages it
 * opens, as they fetch from its server and read its built-in folder.
 */
#pragma once
// A package of `count` bundles of `bytes` random bytes each (tag "patch", not built in), packed
// once by the packer under the temporary folder and served on loopback by the development
// server's resource host; and a host-mode package over a fresh or kept sandbox.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "ResourceHost.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourcePackage.h"

namespace benchsupport {

namespace fs = std::filesystem;

// The main and fallback addresses are the same, so a retry through the fallback reaches the same
// server.
class BenchRemote : public platform::bundles::IRemoteServices {
public:
    explicit BenchRemote(std::string base) : base_(std::move(base)) {}
    std::string GetRemoteMainURL(const std::string& f) override { return base_ + "/" + f; }
    std::string GetRemoteFallbackURL(const std::string& f) override { return base_ + "/" + f; }

private:
    std::string base_;
};

struct ServedPackage {
    // Must stay declared before root: members are initialised in this order, and root's path is
    // built from name after the package argument has been moved from. The process id in that path
    // keeps parallel runs apart.
    std::string name;
    fs::path root;
    DevServer server;
    std::unique_ptr<ResourceHost> host;
    std::vector<std::string> files;

    ServedPackage(std::string package, int count, size_t bytes)
        : name(std::move(package)),
          root(fs::temp_directory_path() / ("kdv-bench-" + name + "-" + std::to_string(::getpid()))) {
        const fs::path source = root / "src";
        nlohmann::json build{{"package", name}, {"version", "1.0.0"}, {"bundles", nlohmann::json::array()}};
        // The fixed seed gives the same bytes in every run, and random content leaves compression
        // nothing to gain.
        std::mt19937 random(7);
        std::string content(bytes, '\0');
        for (int i = 0; i < count; ++i) {
            std::string bundle = "b";  // appended: GCC 12 warns falsely on "b" + to_string
            bundle += std::to_string(i);
            for (auto& c : content) c = static_cast<char>(random() & 0xff);
            fs::create_directories(source / bundle);
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before the packer reads it.
            std::ofstream(source / bundle / (bundle + ".bytes"), std::ios::binary) << content;
            build["bundles"].push_back(
                {{"name", bundle}, {"include", {bundle + "/"}}, {"buildin", false}, {"tags", {"patch"}}});
        }
        std::ofstream(source / "build.json") << build.dump();
        // The single quotes keep paths with spaces together as one shell argument.
        const std::string command = std::string("'") + KDV_BENCH_PACKER + "' '" + source.string() + "' '" +
                                    (root / "out").string() + "' > /dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("packing failed");
        fs::remove_all(source);
        // Directory order is unspecified, so files must not be taken to follow the bundle numbers.
        for (const auto& entry : fs::directory_iterator(root / "out" / "server"))
            if (entry.path().extension() == ".bundle") files.push_back(entry.path().filename().string());
        host = std::make_unique<ResourceHost>(server, (root / "out" / "server").string());
        if (!server.Start()) throw std::runtime_error("cannot listen");
    }
    ~ServedPackage() {
        // The host was built on the server, so it is released before the server stops; the files
        // go last, when nothing serves them any more.
        host.reset();
        server.Stop();
        // With an error code remove_all reports failure without throwing a filesystem error, and a
        // folder that cannot be removed is ignored.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path buildin() const { return root / "out" / "buildin"; }

    // A package over `sandbox` (the bundle system must be initialised); aborts when it cannot open.
    std::shared_ptr<platform::bundles::ResourcePackage> Open(const fs::path& sandbox) const {
        auto package = platform::bundles::BundleSystem::CreatePackage(name);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::HostPlayMode;
        p.buildinRoot = buildin().string();
        p.sandboxRoot = sandbox.string();
        p.remoteServices = std::make_shared<BenchRemote>(host->baseUrl());
        std::string error;
        if (!package->Initialize(std::move(p), &error)) {
            std::fprintf(stderr, "initialize: %s\n", error.c_str());
            std::abort();
        }
        return package;
    }
};

}  // namespace benchsupport
