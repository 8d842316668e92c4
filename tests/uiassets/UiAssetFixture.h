/*
 * Sets up a complete offline asset world around a running engine and takes it down again. The
 * constructor clears static state, registers component types, copies the packed files into the
 * streaming folder and rewrites the kinds in the copied manifest; only then does it initialize the
 * package, and the root object comes last. Tests then step frames and count live handles through
 * the world. The state it touches is process-wide, so only one world may exist at a time, and the
 * engine fixture must outlive it.
 */
#pragma once
// The interface asset tests' world: an engine whose built-in folder holds the U1 package
// (pictures, atlases, templates, scenes), the global root for the routines, fresh caches and
// the template types of the toolkit, the interface root and this folder's classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestSupport.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/SceneManager.h"
#include "assets/SpriteAtlasExtention.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/Debuger.h"
#include "core/DontDestroy.h"
#include "core/MonoSingletonRoot.h"
#include "core/events/CSEventManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/PackageManifest.h"
#include "platform/device/DebugConsole.h"
#include "platform/engine/templates/Resources.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"
#include "ui/assets/UIAssetComponentTypes.h"
#include "ui/assets/UIAssetLoader_Image.h"
#include "ui/panels/PreLoginPanel.h"

namespace kdvtest {

inline std::filesystem::path PackedUiFixture() {
    std::filesystem::path build = BuildDir();
    // The executable's path loses its file name and two directories: /b/tests/uiassets/run gives
    // /b. The /proc link exists on Linux only.
    if (build == ".") build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "U1";
}

struct UiAssetWorld {
    EngineFixture& fx;
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    // Not owned: the component belongs to the GameGlobal scene object created in the constructor.
    GameGlobal* global = nullptr;

    // `kinds`: asset name -> kind the manifest gives it (the packer types files by extension;
    // the game's pictures are named .jpg / .png).
    explicit UiAssetWorld(EngineFixture& f, std::map<std::string, std::string> kinds = DefaultKinds()) : fx(f) {
        namespace fs = std::filesystem;
        ResetStatics();
        platform::uikit::UikitComponents::Register();
        UIComponentTypes::Register();
        UIAssetComponentTypes::Register();
        const fs::path buildin = fx.engine->application().streamingAssetsPath;
        // Working on a copy keeps SetKinds away from the packed files. Overwriting matters when a
        // second world is built in the same engine: it brings back the packed manifest before
        // other kinds are written into it.
        fs::copy(PackedUiFixture() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        SetKinds(buildin / platform::bundles::PackageManifest::ManifestFileName("U1", "1.0.0"), kinds);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("U1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = (fs::path(fx.engine->application().persistentDataPath) / "Bundles" / "U1").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);
        auto* root = platform::engine::SceneObject::Create("GameGlobal");
        root->AddComponent<DontDestroy>();
        global = root->AddComponent<GameGlobal>();
    }
    ~UiAssetWorld() {
        // The caches are emptied while the package still exists, since the UI_Sprite cache can
        // hold a handle into it. The bundle system goes last.
        ResetStatics();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }

    static std::map<std::string, std::string> DefaultKinds() {
        return {{"UI_Sprite/temporary.jpg", "sprite"},
                {"UI_Sprite/icon_null.png", "sprite"},
                {"Atlas/A", "spriteatlas"},
                {"Atlas/AB", "spriteatlas"}};
    }

    static void ResetStatics() {
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
        KDV::Asset::UIAssetLoader_Image::ResetForTests();
        KDV::Asset::SpriteAtlasExtention::Clear();
        KDV::Scene::SceneManager::ResetForTests();
        KDV::Asset::PolicyUtil::SetpolicyData(std::nullopt);
        KDV::Asset::PolicyUtil::ResetSources();
        KDV::Asset::VersionUtil::ResetSources();
        GameGlobal::ResetForTests();
        CSEventManager::ResetForTest();
        PreLoginPanel::SetPlatformHooks({});
        platform::device::DebugConsole::SetHiddenTriggerMode(false);
        Debuger::SetLogLevel(7);
    }

    // Assets not listed in kinds keep the kind the packer gave them, and a listed name that the
    // manifest lacks is ignored.
    static void SetKinds(const std::filesystem::path& manifestFile, const std::map<std::string, std::string>& kinds) {
        std::ifstream in(manifestFile);
        std::stringstream text;
        text << in.rdbuf();
        // A manifest that cannot be opened gives empty text, which parse rejects with an
        // exception, so a wrong path ends the set-up here.
        auto manifest = nlohmann::json::parse(text.str());
        for (auto& asset : manifest["assets"]) {
            auto it = kinds.find(asset["name"].get<std::string>());
            if (it != kinds.end()) asset["kind"] = it->second;
        }
        // Truncating loses nothing, as the whole text is already in memory. The temporary stream
        // closes at the end of the statement, so the file is complete before the package is
        // initialized.
        std::ofstream(manifestFile, std::ios::trunc) << manifest.dump();
    }

    void Step(int frames = 1) { fx.Step(frames); }
    int LiveHandles() const { return package->LiveHandleCount(); }
    void DumpLog() const {
        for (const auto& e : fx.log.entries()) std::cerr << "log: " << e.text << "\n";
    }
};

}  // namespace kdvtest
