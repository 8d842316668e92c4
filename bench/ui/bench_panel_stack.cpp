// The panel manager's push and pop of a panel of 50 interface objects, and a full-screen
// panel opened over a stack of 30, each beside the plain work it wraps (the floor): making
// and destroying the same instances, and moving the covered panels by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "core/tables/ConfigData.h"
#include "core/timers/Timer.h"
#include "lua/LuaEntrance.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIGlobal.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIManager_lua.h"
#include "ui/panels/UIPanelComponentTypes.h"
#include "ui/panels/UIPanelTypeInfo.h"

using KDV::UI::UIManager;
using platform::engine::Engine;
using platform::engine::SceneObject;

namespace {
// Each benchmark builds a fresh Stage, which clears the shared managers, puts two panel templates
// into the panel cache and gives the script state a panel class. The managed runs then push and
// pop type records through the manager, while the floor runs take instances of the same templates
// straight from the cache. Destroyed instances leave at the end of a frame, so each timed loop
// also steps the engine, with the same number of frames in a floor as in its managed partner.
// Setup stays outside the timed loop, and the Stage destructor clears the shared state for the
// next benchmark.
const char* const kPanelClass = R"(
    package.preload['Bench/BenchPanel'] = function()
        local P = {}
        P.__index = P
        function P.New(obj) return setmetatable({}, P) end
        function P:OnBaseEnter() self.entered = true end
        function P:OnBaseExit() self.entered = false end
        function P:OnBasePause() end
        function P:OnBaseResume() end
        function P:Dispose() end
        return P
    end)";

// The root carries a LuaUI component whose luaPath must equal the package.preload key in
// kPanelClass, or the script class would not be found. With 50 parts the tree holds 51 objects,
// the root and Part0 to Part49.
nlohmann::json PanelTree(const std::string& name, int parts) {
    nlohmann::json children = nlohmann::json::array();
    // In nlohmann::json a braced list of pairs that start with a string becomes an object, and
    // other lists become arrays. The extra braces here therefore give an array of two component
    // objects.
    for (int i = 0; i < parts; ++i)
        children.push_back({{"name", std::string("Part").append(std::to_string(i))},
                            {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}});
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}}, {{"type", "LuaUI"}, {"fields", {{"luaPath", "Bench/BenchPanel"}}}}}},
            {"children", children}};
}

// An engine with the interface root, the panel cache holding the bench templates and a
// script state with the bench panel class.
struct Stage {
    // As a member it exists before the constructor body runs and outlives the destructor body, so
    // scene objects can be made in the one and managers reset in the other.
    Engine engine;
    SceneObject* safeArea = nullptr;

    // The order matters: component types are registered before templates are parsed, and the
    // static managers are reset before anything is stored in them.
    Stage() {
        platform::uikit::UikitComponents::Register();
        KDV::UI::UIPanelComponentTypes::Register();
        KDV::UI::RegisterUIManagerBindings();
        ConfigData::ResetForTests();
        // Set after the reset, so the reset cannot overwrite it; the bench class is plain script
        // text.
        ConfigData::UseEncryptedLua = false;
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set([] { return true; });
        UIGlobal::ResetForTests();
        UIManager::ResetForTests();
        Timer::ResetForTests();
        KDV::Lua::LuaEntrance::ResetForTests();
        safeArea = SceneObject::Create("SafeArea");
        // This makes the object's transform a RectTransform, which the static_cast two lines below
        // relies on.
        platform::uikit::EnsureRectTransform(safeArea);
        UIGlobal* root = SceneObject::Create("UIGlobal")->AddComponent<UIGlobal>();
        root->safeAreaRectTransform = static_cast<platform::uikit::RectTransform*>(&safeArea->transform());
        KDV::Lua::LuaEntrance::Instance()->Init();
        // Running the chunk only stores a loader. Lua's require looks in package.preload first, so
        // the class table is built when the module is first required, without a script file.
        KDV::Lua::LuaEntrance::Instance()->GetLuaEnv()->DoString(kPanelClass, "bench");
        AddTemplate("UI/Panel/Bench/Big.prefab", PanelTree("Big", 50));
        AddTemplate("UI/Panel/Bench/Small.prefab", PanelTree("Small", 3));
        // Two frames run here so that first-frame work of the new objects stays out of the timed
        // loops.
        engine.StepFrames(2, 1.0 / 60);
    }
    // The body runs before the engine member is destroyed, so the managers let go of their objects
    // while the engine still exists. The ready query goes back to null, as the constructor
    // replaced it for the whole process.
    ~Stage() {
        UIManager::ResetForTests();
        Timer::ResetForTests();
        KDV::Lua::LuaEntrance::ResetForTests();
        UIGlobal::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
    }
    // Fills the cache entry directly, so a later request for the same path finds its template
    // without loading a bundle. The tree must have a "name" key, because operator[] on a const
    // json object cannot insert a missing one.
    static void AddTemplate(const std::string& asset, const nlohmann::json& tree) {
        KDV::Asset::AssetManager::UI_Panel().GetData(asset)->asset = std::make_shared<platform::bundles::TemplateAsset>(
            asset, platform::engine::Template::FromJson(tree, tree["name"]));
    }
    // Records may share an asset path and differ only in type name, as the 30 stacked panels do.
    // The animation type is None for each of them.
    static std::shared_ptr<KDV::UI::UIPanelTypeInfo> Record(const std::string& type, const std::string& asset,
                                                            KDV::UI::UIType kind) {
        auto info = std::make_shared<KDV::UI::UIPanelTypeInfo>(type, asset, kind);
        info->SetpanelAnimationType(KDV::UI::PanelAnimationType::None);
        return info;
    }
    void Frame() { engine.StepFrames(1, 1.0 / 60); }
};

void BM_PushPopPanel50(benchmark::State& state) {
    Stage stage;
    UIManager* manager = UIManager::Instance();
    auto record = Stage::Record("Big", "UI/Panel/Bench/Big.prefab", KDV::UI::UIType::Popup);
    // The same record is pushed in each iteration, and the pop leaves the stack as it was, so
    // iterations do not build on each other.
    for (auto _ : state) {
        manager->PushPanel(record, {});
        manager->PopPanel();
        stage.Frame();  // the destroyed instance goes at the end of the frame
    }
}
BENCHMARK(BM_PushPopPanel50);

// Floor: the same instance made from the cache, parented, destroyed and the frame stepped.
void BM_PushPopPanel50_Floor(benchmark::State& state) {
    Stage stage;
    auto& panels = KDV::Asset::AssetManager::UI_Panel();
    for (auto _ : state) {
        SceneObject* go = panels.GetInstanceSync("UI/Panel/Bench/Big.prefab");
        go->transform().SetParent(&stage.safeArea->transform(), false);
        // Destroy only marks the object; without the frame after it, dead instances would pile up
        // from one iteration to the next.
        SceneObject::Destroy(go);
        stage.Frame();
    }
}
BENCHMARK(BM_PushPopPanel50_Floor);

void BM_CoverStack30(benchmark::State& state) {
    Stage stage;
    UIManager* manager = UIManager::Instance();
    // These pushes come before the timed loop, so only the cover's push and pop and the frames are
    // measured. The types run from S0 to S29 over one shared template.
    for (int i = 0; i < 30; ++i)
        manager->PushPanel(Stage::Record(std::string("S").append(std::to_string(i)), "UI/Panel/Bench/Small.prefab",
                                         KDV::UI::UIType::Popup),
                           {});
    auto cover = Stage::Record("Cover", "UI/Panel/Bench/Small.prefab", KDV::UI::UIType::FullScreen);
    for (auto _ : state) {
        manager->PushPanel(cover, {});
        // Ten frames of 1/60 s make about 0.167 s; nine would only just reach 0.15 s.
        for (int f = 0; f < 10; ++f) stage.Frame();  // past the 0.15 s hide
        // The cover is on top, so this removes it and leaves the 30 panels for the next iteration.
        manager->PopPanel();
        stage.Frame();
    }
}
BENCHMARK(BM_CoverStack30);

// Floor: the cover's instance made and destroyed, the 30 panels moved away and back by hand,
// over the same frames.
void BM_CoverStack30_Floor(benchmark::State& state) {
    Stage stage;
    auto& panels = KDV::Asset::AssetManager::UI_Panel();
    std::vector<platform::uikit::RectTransform*> stack;
    for (int i = 0; i < 30; ++i) {
        SceneObject* go = panels.GetInstanceSync("UI/Panel/Bench/Small.prefab");
        go->transform().SetParent(&stage.safeArea->transform(), false);
        go->AddComponent<platform::uikit::Canvas>();  // what the manager gives every panel
        go->AddComponent<platform::uikit::GraphicRaycaster>();
        go->AddComponent<platform::uikit::CanvasGroup>();
        // The cast is valid because the root of each PanelTree lists a RectTransform.
        stack.push_back(static_cast<platform::uikit::RectTransform*>(&go->transform()));
    }
    for (auto _ : state) {
        SceneObject* go = panels.GetInstanceSync("UI/Panel/Bench/Small.prefab");
        go->transform().SetParent(&stage.safeArea->transform(), false);
        for (int f = 0; f < 10; ++f) stage.Frame();
        // The move comes after the ten frames, where the hide has ended in the managed run. The
        // second loop puts each panel back at zero, so every iteration starts from the same
        // layout.
        for (auto* rect : stack) rect->SetAnchoredPosition3D({10000, 10000, 10000});
        SceneObject::Destroy(go);
        for (auto* rect : stack) rect->SetAnchoredPosition3D({0, 0, 0});
        stage.Frame();
    }
}
BENCHMARK(BM_CoverStack30_Floor);
}  // namespace
