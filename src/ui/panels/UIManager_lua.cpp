/*
 * Exposes the panel manager, its panel records and their enum values to the scripts.
 * RegisterUIManagerBindings adds BindUIManager to the environment's binding sets, and
 * BindUIManager then binds the classes one group after another. Script tables enter as records
 * through RecordOf and leave through RecordTableOf, so the scripts get their own tables back.
 * Their callbacks run through CallScript, which keeps script errors out of the host code that
 * calls them.
 */
#include "ui/panels/UIManager_lua.h"

#include "lua/LuaBindings.h"
#include "platform/engine/EngineLog.h"
#include "platform/script/ClassInfo.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"
#include "ui/panels/LuaPanelTypeInfo.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIPanelUtil.h"

namespace KDV::UI {

using platform::engine::SceneObject;
using platform::script::LuaRef;

namespace {
// Anything but a table gives null, which PushPanel refuses with a logged error and a write to
// panelTypeInfo takes as clearing the record.
std::shared_ptr<IUIPanelTypeInfo> RecordOf(const LuaRef& table) {
    return table.IsTable() ? std::make_shared<LuaPanelTypeInfo>(table) : nullptr;
}

// A cleared record is fine here: dynamic_cast of a null pointer gives null, and the script
// receives an empty ref.
LuaRef RecordTableOf(const UIPanelData& data) {
    auto* lua = dynamic_cast<LuaPanelTypeInfo*>(data.panelTypeInfo.get());
    return lua ? lua->table() : LuaRef();
}

// A script callback; a failing one is logged, never thrown into the host.
template <class... A>
void CallScript(const LuaRef& fn, A&&... args) {
    // Callbacks are optional, so a script may pass nil and nothing is called.
    if (!fn.IsFunction()) return;
    try {
        platform::script::Call<void>(fn, std::forward<A>(args)...);
    } catch (const platform::script::LuaError& e) {
        platform::engine::EngineLog::Exception(e.what());
    }
}

// A kind's values as numbers in its own table (KDV.UI.UIType.Popup ...), as the records hold them.
template <class E>
struct KindTable {};

// KindTable is empty and exists only to give each enum a distinct C++ type to bind, so that the
// value tables stay separate from one another.
template <class E>
void BindKindTable(platform::script::ScriptEnv& env, const std::string& name,
                   std::initializer_list<std::pair<const char*, E>> values) {
    auto binder = env.BindClass<KindTable<E>>(name);
    for (const auto& [key, value] : values) {
        // The getter outlives both the loop and the initializer list, so it captures its own copy
        // of the number.
        const int number = static_cast<int>(value);
        binder.StaticProperty(key, [number] { return number; });
    }
}

void BindKinds(platform::script::ScriptEnv& env) {
    env.BindClass<UIPanelUtil>("KDV.UI.UIPanelUtil")
        .StaticFunction("GetLuaClassName", &UIPanelUtil::GetLuaClassName)
        .StaticFunction("FormatUINameForLua", &UIPanelUtil::FormatUINameForLua)
        .StaticFunction("FormatListClassName", &UIPanelUtil::FormatListClassName)
        .StaticFunction("GetLuaSubClassName", &UIPanelUtil::GetLuaSubClassName)
        .StaticFunction("ConcatLuaSubClassPath", &UIPanelUtil::ConcatLuaSubClassPath);
    BindKindTable<UIType>(env, "KDV.UI.UIType", {{"Popup", UIType::Popup}, {"FullScreen", UIType::FullScreen}});
    BindKindTable<BlurType>(env, "KDV.UI.BlurType",
                            {{"None", BlurType::None},
                             {"ScreenShot", BlurType::ScreenShot},
                             {"Translucent", BlurType::Translucent},
                             {"Transparent", BlurType::Transparent}});
    BindKindTable<PanelAnimationType>(env, "KDV.UI.PanelAnimationType",
                                      {{"Default", PanelAnimationType::Default},
                                       {"ScaleAndAlpha", PanelAnimationType::ScaleAndAlpha},
                                       {"ScaleAndAlpha_Reverse", PanelAnimationType::ScaleAndAlpha_Reverse},
                                       {"ScaleAndAlphaBounce", PanelAnimationType::ScaleAndAlphaBounce},
                                       {"Alpha", PanelAnimationType::Alpha},
                                       {"ScaleAndAlpha_Popup", PanelAnimationType::ScaleAndAlpha_Popup},
                                       {"None", PanelAnimationType::None}});
}

// The scripts may replace a panel's record: a table becomes the record, anything else clears it.
void AllowRecordWrite(platform::script::ScriptEnv& env) {
    // Finds the class by its C++ type, so UIPanelData must be bound already; if it is not, no
    // setter is added.
    const platform::script::ClassInfo* info = env.FindClass(typeid(UIPanelData));
    if (!info) return;
    lua_State* L = env.state();
    // Argument 1 is the panel record and argument 2 the new value. The record is checked first,
    // because a script can hold on to one that no longer resolves.
    platform::script::detail::PushClosure(L, [](lua_State* S) {
        auto* data = platform::script::Stack<UIPanelData*>::Get(S, 1);
        if (!data) throw platform::script::LuaError("UIPanelData.panelTypeInfo: the panel record is gone");
        data->panelTypeInfo = RecordOf(LuaRef::FromStack(S, 2));
        return 0;
    });
    // The property is bound with a getter alone. An entry of the same name among the class's
    // setters gives it its write side.
    platform::script::detail::StoreInTable(L, info->settersRef, "panelTypeInfo");
}

void BindPanelData(platform::script::ScriptEnv& env) {
    // The hooks are bound as plain fields next to the methods, while animationTime and isActive go
    // through getters and get no setter here.
    env.BindClass<UIPanelData>("KDV.UI.UIPanelData")
        .Property("panelTypeInfo", [](UIPanelData* d) { return RecordTableOf(*d); })
        .Field("name", &UIPanelData::name)
        .Field("luaUIName", &UIPanelData::luaUIName)
        .Field("panel", &UIPanelData::panel)
        .Field("luaTable", &UIPanelData::luaTable)
        .Field("paramTable", &UIPanelData::paramTable)
        .Field("OnEnter", &UIPanelData::OnEnter)
        .Field("OnExit", &UIPanelData::OnExit)
        .Field("OnPause", &UIPanelData::OnPause)
        .Field("OnResume", &UIPanelData::OnResume)
        .Field("Dispose", &UIPanelData::Dispose)
        .Field("OnFullScreenOpened", &UIPanelData::OnFullScreenOpened)
        .Field("OnFullScreenClosed", &UIPanelData::OnFullScreenClosed)
        .Property("animationTime", [](UIPanelData* d) { return d->animationTime; })
        .Property("isActive", [](UIPanelData* d) { return d->isActive; })
        .Method("HasBlurRT", [](UIPanelData* d) { return d->GetBlurRT() != nullptr; })
        .Method("GetBlurRT", &UIPanelData::GetBlurRT)
        .Method("SetEnter", &UIPanelData::SetEnter)
        .Method("SetExit", &UIPanelData::SetExit)
        .Method("SetPause", &UIPanelData::SetPause)
        .Method("SetResume", &UIPanelData::SetResume)
        .Method("SetActive", &UIPanelData::SetActive)
        .Method("DoActive", &UIPanelData::DoActive)
        .Method("SetScreenShotActive", &UIPanelData::SetScreenShotActive)
        .Method("DoPlayAnimation", [](UIPanelData* d, bool isShow, LuaRef callback) {
            // The script function is captured by value, since the animation may end after this
            // call has returned.
            return d->DoPlayAnimation(isShow, [callback] { CallScript(callback); });
        });
    // Has to follow the BindClass call above, whose class info it looks up.
    AllowRecordWrite(env);
}

// Each PushPanel call wraps the script's table in a new record. Repeated pushes are still
// recognised during a load, because the manager compares type names and not record pointers.
// GetItemAsync wraps its callback in CallScript, and that callback may run before the call
// returns.
void BindManager(platform::script::ScriptEnv& env) {
    env.BindClass<UIManager>("KDV.UI.UIManager")
        .Base<platform::engine::Component>()
        .StaticFunction("Instance", [] { return UIManager::Instance(); })
        .Field("additiveOrderNum", &UIManager::additiveOrderNum)
        .Method("PushPanel",
                [](UIManager* m, LuaRef record, LuaRef paramTable) { m->PushPanel(RecordOf(record), paramTable); })
        .Method("PopPanel", [](UIManager* m) { m->PopPanel(); })
        .Method("PopPanels",
                [](UIManager* m, std::string assetName, bool include) { m->PopPanels(assetName, include); })
        .Method("PopPanelsOnly", &UIManager::PopPanelsOnly)
        .Method("PopPanelOnly", &UIManager::PopPanelOnly)
        .Method("GetTopPanelData", &UIManager::GetTopPanelData)
        .Method("GetTopPanelAssetName", &UIManager::GetTopPanelAssetName)
        .Method("GetPrevPanelAssetName", &UIManager::GetPrevPanelAssetName)
        .Method("GetPanelsAssetName", &UIManager::GetPanelsAssetName)
        .Method("GetPanelDataFromTop", &UIManager::GetPanelDataFromTop)
        .Method("GetPanelData", &UIManager::GetPanelData)
        .Method("IsOpen", &UIManager::IsOpen)
        .Method("IsTopPanelByAssetName", &UIManager::IsTopPanelByAssetName)
        .Method("IsTopPanelByPanelHash", &UIManager::IsTopPanelByPanelHash)
        .Method("IsTopPanelReceiveRaycast", &UIManager::IsTopPanelReceiveRaycast)
        .Method("HasScreenShoot", &UIManager::HasScreenShoot)
        .Method("GetCurOrder", &UIManager::GetCurOrder)
        .Method("AddOrder", &UIManager::AddOrder)
        .Method("ReduceOrder", &UIManager::ReduceOrder)
        .Method("ResetOrder", &UIManager::ResetOrder)
        .Method("GetItemSync", &UIManager::GetItemSync)
        .Method("GetItemAsync",
                [](UIManager* m, std::string assetName, LuaRef callback) {
                    m->GetItemAsync(assetName, [callback](SceneObject* item) { CallScript(callback, item); });
                })
        .Method("RemovePanel", &UIManager::RemovePanel)
        .Method("RemoveItem", &UIManager::RemoveItem);
}
}  // namespace

void BindUIManager(platform::script::ScriptEnv& env) {
    KDV::Lua::BindTexture(env);  // the screenshot textures the panels hand out
    BindKinds(env);
    BindPanelData(env);
    BindManager(env);
}

void RegisterUIManagerBindings() {
    // The initialiser of a function-local static runs once, so calling this function again does
    // not add the binding set twice. The value itself has no use beyond triggering that.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindUIManager);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::UI
