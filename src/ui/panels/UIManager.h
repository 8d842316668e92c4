/*
 * Holds the state that pushes and pops share: the stack, the loads pending by type name and an
 * order counter. A push that must load waits in loadingPanels and reaches panelDatas only once its
 * script object exists. Loads and blur routines end later than the calls that start them, so they
 * hold Refs to objects and shared pointers to records.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Routine.h"
#include "platform/script/LuaRef.h"
#include "ui/panels/UIPanelData.h"

class ScreenBlurEffect;

namespace platform::bundles {
class TemplateAsset;
}

namespace KDV::UI {

// The stack of open interface panels and the free interface items under the safe-area root.
// Every push and pop comes from the scripts. Main thread only.
class UIManager : public MonoSingleton<UIManager> {
public:
    using SceneObject = platform::engine::SceneObject;
    using ItemCallback = std::function<void(SceneObject*)>;

    // Bottom first, top at the back. A running blur routine shares its record, which can therefore
    // outlive its place here.
    std::vector<UIPanelDataPtr> panelDatas;
    // Keyed by type name, with an entry present only while a push awaits its load. Removing the
    // entry is how a push is cancelled.
    std::map<std::string, std::shared_ptr<IUIPanelTypeInfo>> loadingPanels;
    platform::engine::WaitForEndOfFrame waitForEndOfFrame;
    platform::engine::Color blurBgColor{0.5f, 0.5f, 0.5f, 1};
    platform::engine::Color translucentBgColor{0, 0, 0, 0.6f};
    // Alpha 0 leaves nothing to see, but the backdrop node and its click handler are still made.
    platform::engine::Color transparentBgColor{0, 0, 0, 0};
    // Working list of PopPanels, moved out again before the first disposal.
    std::vector<UIPanelDataPtr> willDisposePanels;
    int additiveOrderNum = 10;
    int curOrderNum = 0;

    void PushPanel(std::shared_ptr<IUIPanelTypeInfo> uiPanelType, const platform::script::LuaRef& paramTable);
    void PopPanel();
    void PopPanels(const std::string& assetName, bool isIncludeTarget);
    void PopPanelsOnly();
    void PopPanelOnly();

    UIPanelDataPtr GetTopPanelData() const;
    std::string GetTopPanelAssetName() const;
    std::string GetPrevPanelAssetName() const;
    std::vector<std::string> GetPanelsAssetName() const;
    UIPanelDataPtr GetPanelDataFromTop(int index) const;
    UIPanelDataPtr GetPanelData(const std::string& assetName) const;
    // Goes by asset name and looks only at the stack, whereas IsPanelLoading goes by type name and
    // looks only at pending loads.
    bool IsOpen(const std::string& assetName) const { return GetPanelData(assetName) != nullptr; }
    bool IsTopPanelByAssetName(const std::string& assetName) const;
    bool IsTopPanelByPanelHash(int panelGoHashCode) const;
    bool IsTopPanelReceiveRaycast() const;
    platform::engine::TexturePtr HasScreenShoot() const;

    int GetCurOrder() const { return curOrderNum; }
    // Returns the value after the step. From 0 with a step of 10, two calls give 10 and 20, and a
    // ReduceOrder then gives 10.
    int AddOrder() { return curOrderNum += additiveOrderNum; }
    int ReduceOrder() { return curOrderNum -= additiveOrderNum; }
    void ResetOrder() { curOrderNum = 0; }

    SceneObject* GetItemSync(const std::string& assetName);
    void GetItemAsync(const std::string& assetName, ItemCallback callback);
    void RemovePanel(SceneObject* panel);
    void RemoveItem(SceneObject* item);

    bool IsPanelLoading(const std::string& typeName) const { return loadingPanels.count(typeName) > 0; }
    // Cancels a pending load of this type; a panel of the type that is already open stays.
    void OnRemovePanelType(const std::shared_ptr<IUIPanelTypeInfo>& info);

    // The statement a backdrop click runs in the script environment.
    static constexpr const char* kBackdropClickStatement = "UIManager.PopPanelAndPlaySound()";

private:
    void DoPushPanel(const std::shared_ptr<IUIPanelTypeInfo>& info, const platform::script::LuaRef& paramTable);
    void OnPanelLoaded(const std::shared_ptr<IUIPanelTypeInfo>& info, const platform::script::LuaRef& paramTable,
                       const std::shared_ptr<platform::bundles::TemplateAsset>& tree);
    SceneObject* GetPanelSync(const std::string& assetName);
    void PushCallback(const std::shared_ptr<IUIPanelTypeInfo>& info, SceneObject* go,
                      const platform::script::LuaRef& paramTable);
    void AbandonPush(SceneObject* go, const std::string& message);
    bool MakeScriptObject(UIPanelData& data, const std::shared_ptr<IUIPanelTypeInfo>& info, const std::string& luaPath);
    void HideFrontFullScreenWindow();
    void ShowFrontFullScreenWindow(UIType uiType);
    void ClearLoadingPanels();
    UIPanelDataPtr PopTop();
    // Takes both arguments by value, because a routine's frame outlives the call that starts it.
    platform::engine::Routine AddBlurNode(platform::engine::Ref<SceneObject> go, UIPanelDataPtr panelData);
    void RequestBlurStill();
    platform::engine::Routine CaptureAtEndOfFrame(platform::engine::Ref<ScreenBlurEffect> effect);
    bool IsStillWanted(const platform::engine::TexturePtr& still) const;
    void ParentUnderSafeArea(SceneObject* obj) const;

    // Frame of the last still request; -1 matches no real frame count, so the first request goes
    // through.
    int64_t blurRequestFrame_ = -1;
};

}  // namespace KDV::UI
