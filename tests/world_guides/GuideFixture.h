/*
 * Gives the guide tests a complete interface scene and the means to act in it. SetUp clears static
 * state, registers the component types, builds the root, opens the bundle package and adds a
 * panel, in that order, since each stage uses the one before it. Tests then place controls under
 * the panel, tap or touch them, step time and look at the scene or the log. A derived fixture with
 * its own SetUp or TearDown has to call the ones here.
 */
#pragma once
// The interface root laid out so that world units are screen pixels (a screen-overlay root
// canvas and an orthographic interface camera over it), the G5 package with the two guide
// mask templates and the slide effect, the timer service and a pointer that taps.
#include <filesystem>
#include <iostream>
#include <string>

#include "../ui/UiRootFixture.h"
#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "assets/patch/PatchManager.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/timers/DynamicFrameRate.h"
#include "core/timers/Timer.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/EngineState.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"
#include "ui/effects/UIEffectComponentTypes.h"
#include "ui/objects/ObjectHelperComponentTypes.h"
#include "ui/panels/UIManager.h"
#include "world/guides/GuideComponentTypes.h"
#include "world/guides/GuideMask.h"
#include "world/guides/GuideMask2.h"

namespace kdvtest {

// Finds the packed guide assets below the build directory. If that is given only as ".", the path
// comes from the running program, so that build/a/b/test leads to build.
inline std::filesystem::path PackedGuideFixture() {
    std::filesystem::path build = BuildDir();
    if (build == ".") build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "G5";
}

struct GuideFixture : UiRootFixture {
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    // Read anew at each query, so a test can change it in the middle of a run.
    bool patchReady = true;
    RectTransform* panel = nullptr;

    void SetUp() override {
        ResetStatics();
        // Templates name their components by type, so the types must be known before a prefab is
        // loaded.
        platform::uikit::UikitComponents::Register();
        UIComponentTypes::Register();
        ObjectHelperComponentTypes::Register();
        UIEffectComponentTypes::Register();
        GuideComponentTypes::Register();
        BuildRoot(1080, 2400);
        // World units = screen pixels: the overlay canvas sits on the screen, the camera
        // looks straight at it.
        canvas->SetRenderMode(platform::uikit::RenderMode::ScreenSpaceOverlay);
        canvas->sceneObject()->AddComponent<platform::uikit::GraphicRaycaster>();
        // The camera stands over the middle of the 1080 x 2400 screen. Orthographic size is half
        // the visible height, so 1200 shows the full 2400 units.
        uiCamera->transform().SetPosition({540, 1200, -1000});
        uiCamera->SetOrthographicSize(1200);
        adapt->uiCamera = nullptr;  // keep the camera fitted to pixels
        adapt->SetEnabled(false);
        OpenPackage();
        SceneObject* p = SceneObject::Create("Panel");
        panel = platform::uikit::EnsureRectTransform(p);
        panel->SetParent(safeArea, false);
        // Anchors at opposite corners with no extra size make the panel fill the safe area, and
        // its centre is then the origin for AddControl and Tap.
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetSizeDelta({0, 0});
        Step(2);
    }
    // The engine log is printed for failed tests only, to keep passing runs quiet.
    void TearDown() override {
        if (HasFailure())
            for (const auto& e : fx.log.entries()) std::cerr << "log: " << e.text << "\n";
    }
    // The reset comes first because it also removes the ready query, whose lambda points to this
    // fixture. The package is let go before the system that made it.
    ~GuideFixture() override {
        ResetStatics();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }
    static void ResetStatics() {
        KDV::UI::GuideMask::ResetForTests();
        KDV::UI::GuideMask2::ResetForTests();
        KDV::UI::UIManager::ResetForTests();
        Timer::ResetForTests();
        DynamicFrameRate::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
    }

    void OpenPackage() {
        namespace fs = std::filesystem;
        const fs::path buildin = fx.engine->application().streamingAssetsPath;
        // The files must be in place before the package is initialized from this folder.
        fs::copy(PackedGuideFixture() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("G5");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = (fs::path(fx.engine->application().persistentDataPath) / "Bundles" / "G5").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);
        KDV::Asset::AssetManager::Setup();
        // The lambda holds this, so it must not outlive the fixture; ResetStatics takes it out
        // again.
        KDV::Asset::PatchReadyQuery::Set([this] { return patchReady; });
    }

    // A control under the panel, centred at `pos` (safe-area units) with `size`.
    template <class C>
    C* AddControl(const std::string& name, Vector2 pos, Vector2 size) {
        SceneObject* obj = SceneObject::Create(name);
        auto* rect = platform::uikit::EnsureRectTransform(obj);
        rect->SetParent(panel, false);
        // With both anchors in the middle, the size delta is the control's full size and the
        // position is an offset from the panel's centre.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(pos);
        // The image gives the control an area that the raycaster can hit.
        obj->AddComponent<platform::uikit::Image>();
        return obj->AddComponent<C>();
    }

    // A tap at a safe-area point (the safe area fills the 1080 x 2400 screen, origin centred).
    void Tap(Vector2 safePoint) {
        // Moves the origin from the centre to the screen corner: (100, 200) becomes (640, 1400).
        const Vector2 screen{safePoint.x + 540, safePoint.y + 1200};
        fx.engine->input().QueuePointerDown(screen);
        // Press and release go into separate frames, so the input system sees both states.
        Step(1);
        fx.engine->input().QueuePointerUp(screen);
        Step(1);
    }
    // Replaces the whole touch list with one finger and runs no frame; the caller steps. Unlike
    // Tap it takes screen pixels.
    void Touch(platform::engine::TouchPhase phase, Vector2 screen) {
        fx.engine->input().touches = {{0, screen, {0, 0}, phase}};
    }
    // Turns seconds into whole frames at 60 per second, rounded to the nearest: 0.3 s gives 18.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    template <class T>
    int CountInScene() {
        // Counts objects, not components, and leaves out those already being destroyed, which stay
        // in the list for a while.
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
