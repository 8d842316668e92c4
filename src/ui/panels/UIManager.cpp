/*
 * Opens and closes interface panels as a stack whose top is the back of panelDatas. A push
 * instantiates the template at once or, when the panel assets are not ready, registers the type in
 * loadingPanels, raises the input blocker and finishes from the load callback. Both paths meet in
 * PushCallback, which builds the script object, reads its hooks, pauses the old top and only then
 * stacks the new panel. Pops cancel pending loads first; PopPanel and PopPanelOnly stop there if
 * there were some, while the other pops go on to the stack.
 */
#include "ui/panels/UIManager.h"

#include <nlohmann/json.hpp>

#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Base.h"
#include "lua/LuaEntrance.h"
#include "lua/LuaNew.h"
#include "lua/LuaUI.h"
#include "lua/ObjectContainer.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/panels/LuaPanelTypeInfo.h"
#include "ui/panels/UIFullScreen.h"
#include "ui/panels/UIPanelUtil.h"

namespace KDV::UI {

using platform::engine::EngineLog;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::script::LuaRef;

namespace {
// Paired by index with the hooks array in PushCallback, so both lists must keep the same order and
// length: index 4, "Dispose", fills data->Dispose.
const char* const kHookNames[] = {"OnBaseEnter", "OnBaseExit",         "OnBasePause",       "OnBaseResume",
                                  "Dispose",     "OnFullScreenOpened", "OnFullScreenClosed"};

// A missing, non-function or failing entry gives an empty ref, so a panel script may define just
// the hooks it needs.
LuaRef ReadHook(const LuaRef& table, const char* key) {
    try {
        LuaRef fn = table.Get(key);
        return fn.IsFunction() ? fn : LuaRef();
    } catch (const platform::script::LuaError&) {
        return {};
    }
}

// lua_setfield consumes the value and the final pop takes the table, so the Lua stack ends at the
// height it started from.
void SetTableField(const LuaRef& table, const char* key, const LuaRef& value) {
    lua_State* L = table.state();
    if (!L || !table.IsTable()) return;
    table.Push(L);
    value.Push(L);
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

ScreenBlurEffect* BlurEffect() {
    UIGlobal* root = UIGlobal::Existing();
    return root ? root->blurEffect.Get() : nullptr;
}

void SetManagerBlock(bool on) {
    if (UIGlobal* root = UIGlobal::Existing()) root->SetUIManagerBlock(on);
}

// The record the panel's script object is made with: the scripts' own table when they gave one.
LuaRef RecordTable(const std::shared_ptr<IUIPanelTypeInfo>& info) {
    // Only a record backed by a script table has one to give; another kind of record yields an
    // empty ref.
    auto* lua = dynamic_cast<LuaPanelTypeInfo*>(info.get());
    return lua ? lua->table() : LuaRef();
}
}  // namespace

// Refuses a record that lacks either name, and a type whose load is still pending. A type that is
// already open may be pushed again, because only loadingPanels is checked and not the stack.
void UIManager::PushPanel(std::shared_ptr<IUIPanelTypeInfo> uiPanelType, const LuaRef& paramTable) {
    if (!uiPanelType || uiPanelType->assetName().empty() || uiPanelType->typeName().empty()) {
        EngineLog::Error("UI Name can not empty !");
        return;
    }
    if (IsPanelLoading(uiPanelType->typeName())) {
        EngineLog::Warning("The Panel is Loading:" + uiPanelType->assetName());
        return;
    }
    DoPushPanel(uiPanelType, paramTable);
}

void UIManager::DoPushPanel(const std::shared_ptr<IUIPanelTypeInfo>& info, const LuaRef& paramTable) {
    const bool present = Asset::PatchReadyQuery::IsPatchAlready(Asset::AssetType::UI_Panel);
    // Registered before the load is requested: OnPanelLoaded takes a type that is absent from the
    // map as cancelled, so a callback arriving early would otherwise drop the panel.
    if (!present) loadingPanels[info->typeName()] = info;
    // Only the raycasts of the old top go for now. Its full pause waits until PushCallback knows
    // that the new panel could be made, which keeps a failed push easy to undo.
    if (UIPanelDataPtr top = GetTopPanelData()) top->SetPause_OnlyRaycasts();
    if (present) {
        PushCallback(info, GetPanelSync(info->assetName()), paramTable);
        return;
    }
    SetManagerBlock(true);
    // The load may end after the manager is destroyed, so the callback holds a Ref and tests it
    // instead of keeping a raw pointer.
    Ref<UIManager> self = this;
    Asset::AssetManager::UI_Panel().Get(
        info->assetName(), [self, info, paramTable](std::shared_ptr<platform::bundles::TemplateAsset> tree) {
            if (UIManager* manager = self.Get()) manager->OnPanelLoaded(info, paramTable, tree);
        });
}

// Second half of an asynchronous push. With two loads pending, the first arrival leaves the
// blocker on and the second takes it off. A failed load goes on to PushCallback as a null object,
// which abandons the push there.
void UIManager::OnPanelLoaded(const std::shared_ptr<IUIPanelTypeInfo>& info, const LuaRef& paramTable,
                              const std::shared_ptr<platform::bundles::TemplateAsset>& tree) {
    if (!IsPanelLoading(info->typeName())) {
        // Cancelled by a pop; the blocker stays on for loads still pending.
        if (loadingPanels.empty()) SetManagerBlock(false);
        return;
    }
    // Erased before the panel is built, so a push of the same type made during PushCallback is not
    // turned away as still loading.
    loadingPanels.erase(info->typeName());
    if (loadingPanels.empty()) SetManagerBlock(false);
    SceneObject* go = nullptr;
    if (tree && !tree->IsDestroyed()) {
        go = tree->Instantiate(nullptr);
        if (go) go->SetName(tree->tree().tree().value("name", tree->tree().name()));
    }
    PushCallback(info, go, paramTable);
}

SceneObject* UIManager::GetPanelSync(const std::string& assetName) {
    return Asset::AssetManager::UI_Panel().GetInstanceSync(assetName);
}

// Shared failure exit of PushCallback. It must run before the new panel is stacked, because it
// takes the current top to be the panel beneath the failed one. A null object is fine and means
// that there is nothing to destroy.
void UIManager::AbandonPush(SceneObject* go, const std::string& message) {
    EngineLog::Error(message);
    if (go) {
        go->SetActive(false);
        SceneObject::Destroy(go);
    }
    // Push step 4 took the top's raycasts; nothing else of it was paused yet.
    if (UIPanelDataPtr top = GetTopPanelData()) top->SetResume_OnlyRaycasts();
}

// True only when a table came back. An empty path, a script error and a result that is not a table
// all give false, and the caller then abandons the push.
bool UIManager::MakeScriptObject(UIPanelData& data, const std::shared_ptr<IUIPanelTypeInfo>& info,
                                 const std::string& luaPath) {
    if (luaPath.empty()) return false;
    try {
        data.luaTable = Lua::LuaNew::GetLuaNewTable(luaPath, sceneObject(), RecordTable(info), true);
    } catch (const platform::script::LuaError& e) {
        EngineLog::Exception(e.what());
        data.luaTable.Reset();
    }
    return data.luaTable.IsTable();
}

// The order of steps matters: making the script object is the last step that can abandon the push,
// so the old top is paused, and panels are hidden, only after it has succeeded.
void UIManager::PushCallback(const std::shared_ptr<IUIPanelTypeInfo>& info, SceneObject* go, const LuaRef& paramTable) {
    if (!go) {
        AbandonPush(nullptr, "panel template is missing: " + info->assetName());
        return;
    }
    const std::string name = UIPanelUtil::GetLuaClassName(info->assetName());
    go->SetName(name);
    ParentUnderSafeArea(go);
    go->SetActive(true);
    if (!go->GetComponent<platform::uikit::Canvas>()) go->AddComponent<platform::uikit::Canvas>();
    if (!go->GetComponent<platform::uikit::GraphicRaycaster>()) go->AddComponent<platform::uikit::GraphicRaycaster>();
    if (!go->GetComponent<platform::uikit::CanvasGroup>()) go->AddComponent<platform::uikit::CanvasGroup>();

    auto* luaUI = go->GetComponent<Lua::LuaUI>();
    const std::string luaPath = luaUI ? luaUI->luaPath : "";
    auto data = std::make_shared<UIPanelData>();
    data->panelTypeInfo = info;
    data->name = name;
    data->luaUIName = UIPanelUtil::GetLuaClassName(luaPath);
    data->panel = go;
    data->paramTable = paramTable;
    if (!MakeScriptObject(*data, info, luaPath)) {
        // The half-made instance goes; the stack and the blocker stay as they were.
        AbandonPush(go, data->luaUIName + " --> lua ui script is error!!!");
        return;
    }
    // Set after the script object is made but before SetEnter, so the parameters are in the table
    // when the panel is entered, though not yet while its constructor runs.
    SetTableField(data->luaTable, "paramTable", paramTable);
    if (auto* container = go->GetComponent<Lua::ObjectContainer>()) container->SetLuaTable(data->luaTable);
    LuaRef* hooks[] = {&data->OnEnter,           &data->OnExit,  &data->OnPause,
                       &data->OnResume,          &data->Dispose, &data->OnFullScreenOpened,
                       &data->OnFullScreenClosed};
    for (size_t i = 0; i < std::size(hooks); ++i) *hooks[i] = ReadHook(data->luaTable, kHookNames[i]);

    // The new panel is not in panelDatas yet, so this pauses the one beneath it, and
    // HideFrontFullScreenWindow cannot hide the panel being opened.
    if (UIPanelDataPtr top = GetTopPanelData()) top->SetPause();
    if (info->uiType() == UIType::FullScreen) HideFrontFullScreenWindow();
    if (info->uiType() == UIType::Popup && info->blurType() != BlurType::None)
        StartRoutine(AddBlurNode(Ref<SceneObject>(go), data));
    panelDatas.push_back(data);
    data->SetEnter();
}

// Without a UI root or a safe area the object keeps the parent it has.
void UIManager::ParentUnderSafeArea(SceneObject* obj) const {
    UIGlobal* root = UIGlobal::Existing();
    auto* safeArea = root ? root->safeAreaRectTransform.Get() : nullptr;
    if (safeArea) obj->transform().SetParent(safeArea, false);
}

// Stops after the nearest full-screen panel, since that one hid those below it when it opened.
// With full-screen A, pop-up B, full-screen C and pop-up D stacked, opening a full-screen E hides
// D and C; B and A are hidden already.
void UIManager::HideFrontFullScreenWindow() {
    for (auto it = panelDatas.rbegin(); it != panelDatas.rend(); ++it) {
        (*it)->SetActive(false);
        if ((*it)->uiType() == UIType::FullScreen) break;
    }
}

// Mirror of HideFrontFullScreenWindow, called once the closed panels have left the stack. When E
// closes over A, B, C and D, it shows D and C and leaves B and A hidden. A closed pop-up had
// hidden nothing, so then the new top is just resumed.
void UIManager::ShowFrontFullScreenWindow(UIType uiType) {
    if (panelDatas.empty()) return;
    if (uiType == UIType::FullScreen) {
        for (auto it = panelDatas.rbegin(); it != panelDatas.rend(); ++it) {
            (*it)->SetActive(true);
            if ((*it)->uiType() == UIType::FullScreen) break;
        }
    }
    panelDatas.back()->SetResume();
}

void UIManager::RequestBlurStill() {
    // One still per frame: pop-ups opened in the same frame share it.
    const int64_t frame = platform::engine::Time::frameCount();
    if (blurRequestFrame_ == frame) return;
    ScreenBlurEffect* effect = BlurEffect();
    if (!effect) return;
    // Recorded only once an effect is found, so a request made without one does not use up the
    // frame.
    blurRequestFrame_ = frame;
    // Queued for the end of the frame before the backdrop's own wait, so the still is there
    // when the backdrop resumes in the same end of frame.
    StartRoutine(CaptureAtEndOfFrame(Ref<ScreenBlurEffect>(effect)));
}

// The effect may be destroyed during the wait, so the Ref is resolved only after it.
platform::engine::Routine UIManager::CaptureAtEndOfFrame(Ref<ScreenBlurEffect> effect) {
    co_await platform::engine::WaitForEndOfFrame{};
    if (ScreenBlurEffect* live = effect.Get()) live->EnableBlurRender();
}

// Builds the backdrop node with its image and click handler, then colours it by blur type. Only
// the ScreenShot case suspends; after its wait the panel may be closed and the node gone, so that
// case reaches the image through imageRef and checks disposed().
platform::engine::Routine UIManager::AddBlurNode(Ref<SceneObject> go, UIPanelDataPtr panelData) {
    SceneObject* panel = go.Get();
    if (!panel) co_return;
    SceneObject* blur = SceneObject::Create("blur");
    platform::uikit::EnsureRectTransform(blur);
    blur->transform().SetParent(&panel->transform(), false);
    auto* image = blur->AddComponent<platform::uikit::RawImage>();
    // The first sibling is drawn first, which puts the backdrop behind the panel's own content.
    // The pop-up animation also expects it as the first child.
    blur->transform().SetAsFirstSibling();
    blur->transform().SetLocalScale({1, 1, 1});
    // The panel sits under the safe area, so the backdrop needs this component to reach the whole
    // screen. The flag has to be set before the component's Start reads it.
    blur->AddComponent<UIFullScreen>()->allowSetSizeDelta = true;
    auto* button = blur->AddComponent<platform::uikit::Button>();
    Ref<platform::uikit::Button> buttonRef = button;
    button->onClick.AddListener([buttonRef] {
        // Dropping the listeners on the first click keeps a second click, made while the panel
        // closes, from popping the panel beneath as well.
        if (auto* b = buttonRef.Get()) b->onClick.RemoveAllListeners();
        Lua::LuaEntrance* entrance = Lua::LuaEntrance::Instance();
        platform::script::ScriptEnv* env = entrance ? entrance->GetLuaEnv() : nullptr;
        if (!env) return;
        try {
            env->DoString(kBackdropClickStatement, "chunk");
        } catch (const platform::script::LuaError& e) {
            EngineLog::Exception(e.what());
        }
    });
    Ref<platform::uikit::RawImage> imageRef = image;
    switch (panelData->blurType()) {
        case BlurType::ScreenShot: {
            // Switched off before the still is requested and on again once the wait ends, so the
            // two calls bracket the capture.
            panelData->SetScreenShotActive(false);
            RequestBlurStill();
            co_await waitForEndOfFrame;
            panelData->SetScreenShotActive(true);
            ScreenBlurEffect* effect = BlurEffect();
            if (effect && effect->curBlurRT && panelData->disposed()) {
                // Closed before its picture came: nobody else may be left to hand it back.
                if (!IsStillWanted(effect->curBlurRT)) effect->ReleaseBlurRT(effect->curBlurRT);
            } else if (effect && effect->curBlurRT) {
                // Kept in the record so that IsStillWanted can tell that this pop-up now uses the
                // still.
                panelData->blurRT = effect->curBlurRT;
                if (auto* img = imageRef.Get()) img->SetTexture(panelData->blurRT);
            }
            // Applied with or without a still, so the backdrop gets its colour even when no effect
            // exists.
            if (auto* img = imageRef.Get()) img->SetColor(blurBgColor);
            break;
        }
        // These cases run without a wait, so the raw image pointer is still good here.
        case BlurType::Translucent: image->SetColor(translucentBgColor); break;
        case BlurType::Transparent: image->SetColor(transparentBgColor); break;
        case BlurType::None: break;
    }
}

// Guards a still that several pop-ups share. If two open in one frame and one closes during the
// wait, the other has either no blurRT yet or this same one, so the still is kept. A pop-up
// holding an older, different still does not count.
bool UIManager::IsStillWanted(const platform::engine::TexturePtr& still) const {
    // An open screenshot pop-up shows it, or has not taken this frame's picture yet.
    for (const auto& data : panelDatas)
        if (data->blurType() == BlurType::ScreenShot && data->uiType() == UIType::Popup &&
            (!data->blurRT || data->blurRT == still))
            return true;
    return false;
}

// Forgets the loads without stopping them. Their results still reach OnPanelLoaded, which drops
// them and lowers the blocker once no load is registered.
void UIManager::ClearLoadingPanels() { loadingPanels.clear(); }

// The stack must not be empty. The returned pointer keeps the record alive after it has left the
// stack.
UIPanelDataPtr UIManager::PopTop() {
    UIPanelDataPtr top = panelDatas.back();
    panelDatas.pop_back();
    return top;
}

// While loads are pending, a pop takes back those pushes and leaves the open panels alone.
// Otherwise the top leaves the stack before it is disposed, so code run by the disposal already
// sees the panel beneath as the top.
void UIManager::PopPanel() {
    if (!loadingPanels.empty()) {
        ClearLoadingPanels();
        // The cancelled push had taken the top's raycasts: give them back.
        if (UIPanelDataPtr top = GetTopPanelData()) top->SetResume_OnlyRaycasts();
        return;
    }
    if (panelDatas.empty()) return;
    UIPanelDataPtr top = PopTop();
    const UIType kind = top->uiType();
    top->DoDispose(false);
    ShowFrontFullScreenWindow(kind);
}

// Differs from PopPanel in that the panels beneath are neither shown again nor resumed.
void UIManager::PopPanelOnly() {
    if (!loadingPanels.empty()) {
        ClearLoadingPanels();
        if (UIPanelDataPtr top = GetTopPanelData()) top->SetResume_OnlyRaycasts();
        return;
    }
    if (panelDatas.empty()) return;
    PopTop()->DoDispose(false);
}

// Pops down to the topmost panel with this asset name. With A, B, C and D stacked and B as target,
// A remains when the target is included, and A and B remain when it is not.
void UIManager::PopPanels(const std::string& assetName, bool isIncludeTarget) {
    const bool cancelledLoad = !loadingPanels.empty();
    if (cancelledLoad) ClearLoadingPanels();
    // Checked before the loop, which would otherwise empty the whole stack for a name that is not
    // open.
    if (!GetPanelData(assetName)) {
        // Nothing to pop, but the cancelled push had taken the top's raycasts.
        if (UIPanelDataPtr top = GetTopPanelData(); top && cancelledLoad) top->SetResume_OnlyRaycasts();
        return;
    }
    bool anyFullScreen = false;
    while (!panelDatas.empty()) {
        const bool isTarget = panelDatas.back()->panelTypeInfo->assetName() == assetName;
        if (isTarget && !isIncludeTarget) break;
        UIPanelDataPtr top = PopTop();
        anyFullScreen = anyFullScreen || top->uiType() == UIType::FullScreen;
        willDisposePanels.push_back(top);
        if (isTarget) break;
    }
    // All the panels are off the stack before the first is disposed. Moving the list to a local
    // lets a nested PopPanels call, made during a disposal, start with an empty list and leave
    // this loop undisturbed.
    auto disposing = std::move(willDisposePanels);
    willDisposePanels.clear();
    for (auto& data : disposing) data->DoDispose(false);
    // One full-screen panel among those popped is enough to bring hidden panels back, even if the
    // last one popped was a pop-up.
    ShowFrontFullScreenWindow(anyFullScreen ? UIType::FullScreen : UIType::Popup);
}

// Empties the stack from the top down. There is no panel left to show or resume, so only the order
// counter is restarted; with no open panel it returns before that.
void UIManager::PopPanelsOnly() {
    if (!loadingPanels.empty()) ClearLoadingPanels();
    if (panelDatas.empty()) return;
    while (!panelDatas.empty()) PopTop()->DoDispose(true);
    ResetOrder();
}

UIPanelDataPtr UIManager::GetTopPanelData() const { return panelDatas.empty() ? nullptr : panelDatas.back(); }

std::string UIManager::GetTopPanelAssetName() const {
    return panelDatas.empty() ? "" : panelDatas.back()->panelTypeInfo->assetName();
}

std::string UIManager::GetPrevPanelAssetName() const {
    return panelDatas.size() < 2 ? "" : panelDatas[panelDatas.size() - 2]->panelTypeInfo->assetName();
}

std::vector<std::string> UIManager::GetPanelsAssetName() const {
    std::vector<std::string> names;
    names.reserve(panelDatas.size());
    for (const auto& data : panelDatas) names.push_back(data->panelTypeInfo->assetName());
    return names;
}

UIPanelDataPtr UIManager::GetPanelDataFromTop(int index) const {
    // 1 is the top; 0, negative indexes and indexes past the bottom give none.
    if (index < 1 || index > static_cast<int>(panelDatas.size())) return nullptr;
    // With three panels, index 1 reads element 2, the top, and index 3 reads element 0, the
    // bottom.
    return panelDatas[panelDatas.size() - static_cast<size_t>(index)];
}

// Searches from the top, so of several panels with one asset name the newest is found, the same
// one at which PopPanels stops.
UIPanelDataPtr UIManager::GetPanelData(const std::string& assetName) const {
    for (auto it = panelDatas.rbegin(); it != panelDatas.rend(); ++it)
        if ((*it)->panelTypeInfo->assetName() == assetName) return *it;
    return nullptr;
}

bool UIManager::IsTopPanelByAssetName(const std::string& assetName) const {
    return !panelDatas.empty() && panelDatas.back()->panelTypeInfo->assetName() == assetName;
}

bool UIManager::IsTopPanelByPanelHash(int panelGoHashCode) const {
    if (panelDatas.empty()) return false;
    SceneObject* obj = panelDatas.back()->panel.Get();
    // The instance id is narrowed to int to compare with the int passed in; a panel whose object
    // is gone never matches.
    return obj && static_cast<int>(obj->GetInstanceID()) == panelGoHashCode;
}

bool UIManager::IsTopPanelReceiveRaycast() const {
    if (panelDatas.empty()) return false;
    auto* group = panelDatas.back()->canvasGroup.Get();
    return group && group->blocksRaycasts;
}

platform::engine::TexturePtr UIManager::HasScreenShoot() const {
    if (panelDatas.empty() || panelDatas.back()->blurType() != BlurType::ScreenShot) return nullptr;
    return panelDatas.back()->GetBlurRT();
}

SceneObject* UIManager::GetItemSync(const std::string& assetName) {
    SceneObject* item = Asset::AssetManager::UI_Item().GetInstanceSync(assetName);
    if (item) ParentUnderSafeArea(item);
    return item;
}

// When the assets are ready, the callback runs before this returns, otherwise on load completion.
// It gets null if no item could be made. If the manager is gone by then, the item is still
// delivered, but without being put under the safe area.
void UIManager::GetItemAsync(const std::string& assetName, ItemCallback callback) {
    if (Asset::PatchReadyQuery::IsPatchAlready(Asset::AssetType::UI_Item)) {
        SceneObject* item = GetItemSync(assetName);
        if (callback) callback(item);
        return;
    }
    Ref<UIManager> self = this;
    Asset::AssetManager::UI_Item().Get(
        assetName, [self, callback](std::shared_ptr<platform::bundles::TemplateAsset> tree) {
            SceneObject* item = nullptr;
            if (tree && !tree->IsDestroyed()) {
                item = tree->Instantiate(nullptr);
                if (item) item->SetName(tree->tree().tree().value("name", tree->tree().name()));
            }
            if (UIManager* manager = self.Get(); manager && item) manager->ParentUnderSafeArea(item);
            if (callback) callback(item);
        });
}

void UIManager::RemovePanel(SceneObject* panel) {
    if (panel) SceneObject::Destroy(panel);
}

void UIManager::RemoveItem(SceneObject* item) {
    if (item) SceneObject::Destroy(item);
}

// Dropping the entry cancels the pending push, as OnPanelLoaded then discards the result.
void UIManager::OnRemovePanelType(const std::shared_ptr<IUIPanelTypeInfo>& info) {
    if (info) loadingPanels.erase(info->typeName());
}

}  // namespace KDV::UI
