// Pooling of the interface overlays. A steady flow of floating tips (one queued and one tick
// of 0.3 s per iteration) reuses its three views; beside it the floor: the same tick with a
// fresh view made and dropped for the tip. Handing out a fly-to icon from the idle pool,
// beside the floor of making a new copy of the icon template each time.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "core/timers/Timer.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"
#include "ui/UIGlobal.h"
#include "ui/overlays/FlyItemManager.h"
#include "ui/overlays/OverlayComponentTypes.h"
#include "ui/overlays/Tip.h"
#include "ui/panels/UIManager.h"

using nlohmann::json;
using platform::engine::SceneObject;

namespace {
// Small JSON trees describe a tip view and a fly-to icon, and OverlayScene turns them into
// templates and stores them in the item cache under the names the overlay code asks for. The
// pooled benchmarks go through the root's tip object and the fly item manager, which keep views
// between iterations. The floors instantiate the same templates directly and destroy each copy at
// once. As the managers and caches are static, every scene clears them in its destructor before
// the next benchmark starts.
json Rect() { return {{"type", "RectTransform"}}; }
json Label(const std::string& name) { return {{"name", name}, {"components", {Rect(), {{"type", "Text"}}}}}; }

// Builds the tree from the inside out, since each json value is copied into its parent. The result
// is Tip, tip_canvas, panel, and under the panel content with one label and resource with four.
// The TipItem component sits on the root, above the canvas.
json TipTree() {
    json content = {{"name", "content"}, {"components", {Rect()}}, {"children", {Label("text")}}};
    json resource = {{"name", "resource"},
                     {"components", {Rect()}},
                     {"children", {Label("text1"), Label("text2"), Label("text3"), Label("text4")}}};
    json panel = {{"name", "panel"}, {"components", {Rect()}}, {"children", {content, resource}}};
    json canvas = {{"name", "tip_canvas"}, {"components", {Rect(), {{"type", "Canvas"}}}}, {"children", {panel}}};
    return {{"name", "Tip"}, {"components", {Rect(), {{"type", "TipItem"}}}}, {"children", {canvas}}};
}
json FlyTree() { return {{"name", "FlyItem"}, {"components", {Rect(), {{"type", "FlyItem"}}, {{"type", "Image"}}}}}; }

struct OverlayScene {
    platform::engine::Engine engine;
    UIGlobal* root = nullptr;
    // Both templates are also held here, so the floors can instantiate them without going through
    // a cache or a pool.
    std::shared_ptr<platform::bundles::TemplateAsset> tipTemplate;
    std::shared_ptr<platform::bundles::TemplateAsset> flyTemplate;

    // Types are registered before the templates are parsed, and the asset manager is set up before
    // Put writes into its cache. The safe area is assigned before the first frame runs. No line
    // here assigns root->tip, so the root must have it by the time BM_TipSteadyFlow uses it.
    OverlayScene() {
        platform::uikit::UikitComponents::Register();
        UIComponentTypes::Register();
        OverlayComponentTypes::Register();
        SceneObject* safe = SceneObject::Create("SafeArea");
        auto* safeRect = platform::uikit::EnsureRectTransform(safe);
        SceneObject* rootObj = SceneObject::Create("UIGlobal");
        root = rootObj->AddComponent<UIGlobal>();
        root->safeAreaRectTransform = safeRect;
        KDV::Asset::AssetManager::Setup();
        KDV::Asset::PatchReadyQuery::Set([] { return true; });
        tipTemplate = Put(KDV::UI::Tip::kTipItemAsset, TipTree());
        flyTemplate = Put(FlyItemManager::kFlyItemAsset, FlyTree());
        engine.StepFrames(2, 1.0 / 60);
    }
    // The tip object goes first, while the engine and the caches it was used with still exist.
    ~OverlayScene() {
        root->tip.reset();
        KDV::UI::UIManager::ResetForTests();
        Timer::ResetForTests();
        // Cleared because the pointer is static: a manager that belongs to this engine must not be
        // found by the next scene.
        FlyItemManager::instance = nullptr;
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
    }
    // The name is both the cache key and the template's name. The cache and the caller share one
    // asset through the shared_ptr, so no second template is made.
    static std::shared_ptr<platform::bundles::TemplateAsset> Put(const std::string& name, const json& tree) {
        auto asset =
            std::make_shared<platform::bundles::TemplateAsset>(name, platform::engine::Template::FromJson(tree, name));
        KDV::Asset::AssetManager::UI_Item().GetData(name)->asset = asset;
        return asset;
    }
};

// Each iteration queues one tip and advances 0.3 s, so the queue is fed at a constant rate. The
// counter is read once after the loop and gives the number of tips on show at the end, not a
// total.
void BM_TipSteadyFlow(benchmark::State& state) {
    OverlayScene scene;
    for (auto _ : state) {
        scene.root->tip->ShowTip("<color=#ffd700>+100</color> gold");
        scene.engine.Step(0.3);
    }
    state.counters["shown"] = static_cast<double>(scene.root->tip->showTips.size());
}
BENCHMARK(BM_TipSteadyFlow);

void BM_TipFloor_FreshViewPerTick(benchmark::State& state) {
    OverlayScene scene;
    for (auto _ : state) {
        SceneObject* view = scene.tipTemplate->Instantiate(&scene.root->safeAreaRectTransform->transform());
        // Destroyed at once instead of at the end of a frame, so the step that follows runs
        // without the view.
        SceneObject::DestroyImmediate(view);
        scene.engine.Step(0.3);
    }
}
BENCHMARK(BM_TipFloor_FreshViewPerTick);

void BM_FlyIconFromPool(benchmark::State& state) {
    OverlayScene scene;
    FlyItemManager* manager = FlyItemManager::Instance();
    // This request comes before the timed loop and sets its icon inactive, so that an idle icon is
    // ready for the loop to take. The cost of making the first icon stays out of the measurement.
    manager->GetFlyItemAsync([](FlyItem* icon) { icon->sceneObject()->SetActive(false); });
    for (auto _ : state) {
        manager->GetFlyItemAsync([](FlyItem* icon) { benchmark::DoNotOptimize(icon); });
    }
}
BENCHMARK(BM_FlyIconFromPool);

void BM_FlyIconFloor_NewCopy(benchmark::State& state) {
    OverlayScene scene;
    FlyItemManager* manager = FlyItemManager::Instance();
    // Taken once outside the loop; the copies get the same parent canvas as the manager's own. It
    // needs manager->canvas to be set once Instance() has returned.
    auto& canvas = manager->canvas->transform();
    for (auto _ : state) {
        SceneObject* copy = scene.flyTemplate->Instantiate(&canvas);
        // Making a fresh name is counted as part of the cost of a new copy.
        copy->SetName(manager->NewGuid());
        benchmark::DoNotOptimize(copy);
        // Removing the copy in the same iteration keeps the number of children under the canvas
        // constant, so later iterations do not get slower.
        SceneObject::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_FlyIconFloor_NewCopy);
}  // namespace
