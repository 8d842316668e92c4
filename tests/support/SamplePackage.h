#pragma once
// The packed sample (build/sample-out) as the default package "P1" of a test's engine, played
// offline from the built-in folder with the real decryption service.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "assets/process/BundleDecryptionServices.h"
#include "platform/bundles/BundleSystem.h"

namespace kdvtest {

inline std::shared_ptr<platform::bundles::ResourcePackage> OpenSamplePackage(platform::engine::Engine& engine) {
    namespace fs = std::filesystem;
    const fs::path buildin = engine.application().streamingAssetsPath;
    fs::copy(BuildDir() / "sample-out" / "buildin", buildin,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    platform::bundles::BundleSystem::Initialize();
    auto package = platform::bundles::BundleSystem::CreatePackage("P1");
    platform::bundles::BundleSystem::SetDefaultPackage(package);
    platform::bundles::InitializeParameters p;
    p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
    p.buildinRoot = buildin.string();
    p.sandboxRoot = (fs::path(engine.application().persistentDataPath) / "Bundles" / "P1").string();
    p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
    std::string error;
    if (!package->Initialize(p, &error)) throw std::runtime_error(error);
    return package;
}

}  // namespace kdvtest
