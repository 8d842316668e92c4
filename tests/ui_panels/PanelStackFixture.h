/*
 * Builds everything a panel test needs and takes it down again between tests. SetUp registers
 * component types and bindings, builds the root, opens the package, starts the scripts and only
 * then fetches the manager. Tests push and pop through Lua, so a call takes the same way through
 * the bindings as one from the scripts, and read the results from the manager's panel data, the
 * hook list or the log. Much of the state lives in process-wide singletons, which is why they are
 * reset both before the start and in the destructor.
 */
#pragma once
// The interface root, the sample game's package (offline), its scripts in a real Lua state
// and the panel manager. Panel classes trace their hook calls into the Lua list HookLog as
// "<typeName>:<hook>".
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "../ui/UiRootFixture.h"
#include "SamplePackage.h"
#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/tables/ConfigData.h"
#include "core/timers/DynamicFrameRate.h"
#include "core/timers/Timer.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEntrance.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/UikitComponents.h"
#include "ui/UIComponentTypes.h"
#include "ui/panels/UIAnimationCurve.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIManager_lua.h"
#include "ui/panels/UIPanelComponentTypes.h"

namespace kdvtest {

// Panels that come with the sample package, unlike those from AddPanel, which exist only in the
// cache.
inline const char* const kPopupAsset = "UI/Panel/Sample/SamplePopupPanel.prefab";
inline const char* const kFullAsset = "UI/Panel/Sample/SampleFullScreenPanel.prefab";

struct PanelStackFixture : UiRootFixture {
    // Must be released before the bundle system is destroyed; the destructor keeps that order.
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    // Read anew at each query, so a test can switch it in the middle of a run.
    bool patchReady = true;
    KDV::UI::UIManager* manager = nullptr;

    void SetUp() override {
        namespace fs = std::filesystem;
        platform::uikit::UikitComponents::Register();
        UIComponentTypes::Register();
        KDV::UI::UIPanelComponentTypes::Register();
        KDV::UI::RegisterUIManagerBindings();
        BuildRoot(1080, 2400);
        // Comes before StartScripts, because the scripts are loaded from this package.
        OpenSamplePackage();
        StartScripts();
        // Fetched last, since StartScripts resets the manager and an earlier pointer would be
        // stale.
        manager = KDV::UI::UIManager::Instance();
        Step(2);
    }
    void TearDown() override {
        // Prints the engine's log only for a failed test, while fx is still alive.
        if (HasFailure())
            for (const auto& e : fx.log.entries()) std::cerr << "log: " << e.text << "\n";
    }
    // Runs after TearDown but before the base fixture is destroyed, so the engine and the root
    // still exist while the singletons let go of them.
    ~PanelStackFixture() override {
        KDV::UI::UIManager::ResetForTests();
        Timer::ResetForTests();
        KDV::UI::UIAnimationCurve::ResetForTests();
        DynamicFrameRate::ResetForTests();
        KDV::Lua::LuaEntrance::ResetForTests();
        KDV::Lua::LuaBehaviour::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        // The query's lambda holds this fixture's address, so it has to be removed before the
        // fixture is gone.
        KDV::Asset::PatchReadyQuery::Set(nullptr);
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }

    void OpenSamplePackage() {
        package = kdvtest::OpenSamplePackage(*fx.engine);
        // Reset before Setup, so that templates cached by an earlier test, such as those from
        // AddTemplate, are not found again.
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::AssetManager::Setup();
        KDV::Asset::PatchReadyQuery::Set([this] { return patchReady; });
    }

    void StartScripts() {
        ConfigData::ResetForTests();
        // Set after the reset, which could otherwise undo it, and before Init starts the scripts.
        ConfigData::UseEncryptedLua = true;
        KDV::UI::UIManager::ResetForTests();
        Timer::ResetForTests();
        KDV::UI::UIAnimationCurve::ResetForTests();
        DynamicFrameRate::ResetForTests();
        KDV::Lua::LuaEntrance::ResetForTests();
        KDV::Lua::LuaBehaviour::ResetForTests();
        KDV::Lua::LuaEntrance::Instance()->Init();
        // Replaces Trace in the sample panel class, so its hooks are logged in call order. The
        // global UIManager table counts backdrop clicks and passes them on to the real manager, so
        // a click both closes the panel and can be counted.
        Lua(R"(
            HookLog = {}
            BackdropClicks = 0
            require("Game/UI/Panels/SamplePanel").Trace = function(self, hook)
                HookLog[#HookLog + 1] = tostring(self.typeName) .. ":" .. hook
            end
            UIManager = { PopPanelAndPlaySound = function()
                BackdropClicks = BackdropClicks + 1
                KDV.UI.UIManager.Instance():PopPanel()
            end }
        )");
    }

    platform::script::ScriptEnv& env() { return *KDV::Lua::LuaEntrance::Instance()->GetLuaEnv(); }
    void Lua(const std::string& text) { env().DoString(text, "test"); }
    template <class T>
    T Eval(const std::string& expr) {
        // The text is put after "return", so it must be a single Lua expression, not a statement.
        return platform::script::Call<T>(env().LoadString("return " + expr, "test"));
    }
    // Joined in call order, as in "Q:OnBaseEnter,Q:OnBaseExit"; no calls give an empty string.
    std::string Hooks() { return Eval<std::string>("table.concat(HookLog, ',')"); }
    // A new table is enough, because Trace looks up the global HookLog at each call.
    void ClearHooks() { Lua("HookLog = {}"); }

    // Pushes through the scripts, as the game does.
    void Push(const std::string& typeName, const std::string& asset, int uiType, int blurType = 0, int anim = 6) {
        // The names are pasted into single-quoted Lua strings, so they must hold no quotes or
        // backslashes. The default animation, 6, has no tween, so tests that don't care about
        // animation need not wait for one.
        Lua("KDV.UI.UIManager.Instance():PushPanel({typeName = '" + typeName + "', assetName = '" + asset +
            "', uiType = " + std::to_string(uiType) + ", blurType = " + std::to_string(blurType) +
            ", panelAnimationType = " + std::to_string(anim) + "}, {from = 'test'})");
    }
    void Pop() { Lua("KDV.UI.UIManager.Instance():PopPanel()"); }

    // A template that only this test has, placed in the panel cache as a loaded entry.
    void AddTemplate(const std::string& asset, const nlohmann::json& tree) {
        // Filling in the entry's asset makes a later push find the template as loaded, without
        // going to the package.
        auto data = KDV::Asset::AssetManager::UI_Panel().GetData(asset);
        data->asset = std::make_shared<platform::bundles::TemplateAsset>(
            asset, platform::engine::Template::FromJson(tree, tree.value("name", "template")));
    }

    // A panel template of the sample class: root with a rect transform, backdrop slot, body.
    static nlohmann::json PanelTree(const std::string& name,
                                    const std::string& luaPath = "Game/UI/Panels/SamplePanel") {
        // The name matters beyond display: clips are matched against it. The default script path
        // is the class whose Trace StartScripts replaces, so these panels log their hooks.
        return {{"name", name},
                {"components", {{{"type", "RectTransform"}}, {{"type", "LuaUI"}, {"fields", {{"luaPath", luaPath}}}}}},
                {"children", {{{"name", "Body"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}};
    }
    std::string AddPanel(const std::string& name) {
        // "Quick" becomes "UI/Panel/Test/Quick.prefab"; a name used twice in one test means the
        // same cache entry.
        const std::string asset = "UI/Panel/Test/" + name + ".prefab";
        AddTemplate(asset, PanelTree(name));
        return asset;
    }

    // Looks the panel up among the manager's current ones, so fetch it before closing the panel
    // and keep the pointer.
    KDV::UI::UIPanelDataPtr Panel(const std::string& asset) { return manager->GetPanelData(asset); }
    platform::engine::Vector3 Position(const KDV::UI::UIPanelDataPtr& d) {
        // Needs a live panel whose root has a RectTransform, as PanelTree gives it; the cast's
        // result is used unchecked.
        auto* rect = dynamic_cast<platform::uikit::RectTransform*>(&d->panel->transform());
        return rect->anchoredPosition3D();
    }
    bool ManagerBlockOn() { return root->block_UIManager->activeSelf(); }
    bool LogHas(const std::string& text) {
        for (const auto& e : fx.log.entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts entries, not occurrences: an entry holding the text twice adds one.
    int LogCount(const std::string& text) {
        int n = 0;
        for (const auto& e : fx.log.entries())
            if (e.text.find(text) != std::string::npos) ++n;
        return n;
    }
    // Enough frames for the 0.15 s and 0.25 s animations at 60 frames per second.
    void Settle() { Step(30); }
};

}  // namespace kdvtest
