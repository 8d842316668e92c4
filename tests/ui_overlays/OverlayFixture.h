#pragma once
// The interface root over the O1 package (offline): the tip, warning and fly-to icon items
// and two tip effects. `patchReady` chooses the panel manager's road for interface items:
// at once (true) or loaded over frames (false).
#include <filesystem>
#include <iostream>
#include <string>

#include "../ui/UiRootFixture.h"
#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/timers/DynamicFrameRate.h"
#include "core/timers/Timer.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/EngineState.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"
#include "ui/overlays/FlyItemManager.h"
#include "ui/overlays/OverlayComponentTypes.h"
#include "ui/overlays/Tip.h"
#include "ui/overlays/WarningTip.h"
#include "ui/panels/UIManager.h"

namespace kdvtest {

inline std::filesystem::path PackedOverlayFixture() {
    std::filesystem::path build = BuildDir();
    if (build == ".") build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "O1";
}

struct OverlayFixture : UiRootFixture {
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    bool patchReady = true;

    void SetUp() override {
        ResetStatics();
        platform::uikit::UikitComponents::Register();
        UIComponentTypes::Register();
        OverlayComponentTypes::Register();
        BuildRoot(1080, 2400);
        OpenPackage();
        Step(2);
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& e : fx.log.entries()) std::cerr << "log: " << e.text << "\n";
    }
    ~OverlayFixture() override {
        if (root) {
            root->tip.reset();
            root->warningTip.reset();
        }
        ResetStatics();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }
    static void ResetStatics() {
        KDV::UI::UIManager::ResetForTests();
        Timer::ResetForTests();
        DynamicFrameRate::ResetForTests();
        FlyItemManager::instance = nullptr;
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
    }

    void OpenPackage() {
        namespace fs = std::filesystem;
        const fs::path buildin = fx.engine->application().streamingAssetsPath;
        fs::copy(PackedOverlayFixture() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("O1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = (fs::path(fx.engine->application().persistentDataPath) / "Bundles" / "O1").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);
        KDV::Asset::AssetManager::Setup();
        KDV::Asset::PatchReadyQuery::Set([this] { return patchReady; });
    }

    KDV::UI::Tip& tip() { return *root->tip; }
    KDV::UI::WarningTip& warning() { return *root->warningTip; }

    // Steps frames of `dt` until `done` holds; false after `maxFrames`.
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 600, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }
    // Frames of unscaled time at 60 per second.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    template <class T>
    int CountInScene() {
        int n = 0;
        for (const auto& obj : fx.engine->objects())
            if (!obj->IsDestroying() && obj->GetComponent<T>()) ++n;
        return n;
    }
    bool LogHas(const std::string& text) const {
        for (const auto& e : fx.log.entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace kdvtest
