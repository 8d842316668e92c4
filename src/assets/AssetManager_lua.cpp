/*
 * Makes the asset manager, its caches and their entries usable from scripts. BindAssetManager runs
 * the steps in order: asset types and the category enum, then the cache classes, then the manager
 * whose static properties return those caches. One template binds the operations the caches have
 * in common and returns the class binder, so that a cache with extra operations can chain them on.
 * Scripts get pointers to the live caches and entries rather than copies, and the release switches
 * read and write the manager's own static variables.
 */
#include "assets/AssetBindings_lua.h"
#include "assets/AssetManager.h"
#include "platform/engine/templates/TextAsset.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {
namespace {
using platform::script::ScriptEnv;

// The public operations every cache shares (Get, GetSync, GetSmart, ReleaseFromAssetName,
// ReleaseAll).
// A cache entry as the scripts see it: the live entry, so marks they change are the cache's.
template <class Data>
void BindEntry(ScriptEnv& env, const std::string& name) {
    // The C++ type is the key, not the name. When two caches share an entry type, the first one
    // bound gives it its script name and the second call returns here.
    if (env.FindClass(typeid(Data))) return;  // caches of one asset kind share the entry type
    // The fields are bound by member pointer. HasAsset is a call instead, so its answer is worked
    // out when the script asks.
    env.BindClass<Data>(name)
        .Field("asset", &Data::asset)
        .Field("isPreload", &Data::isPreload)
        .Field("isQuietLoad", &Data::isQuietLoad)
        .Method("HasAsset", [](Data* self) { return self->HasAsset(); });
}

// C must provide AssetCallback, a DataPtr smart pointer and the operations used below; a cache
// class lacking one of them fails to compile here.
template <class C>
auto BindCache(ScriptEnv& env, const std::string& name) {
    using Callback = typename C::AssetCallback;
    // The entry type is bound before the cache whose GetAssets exposes it. It is taken from the
    // pointer type, so the cache needs no separate alias for it.
    BindEntry<typename C::DataPtr::element_type>(env, name + "_Data");
    return env.BindClass<C>(name)
        .Method("GetAssets", [](C* self) { return self->GetAssets(); })
        .Method("Get",
                [](C* self, std::string assetName, Callback callback) { self->Get(assetName, std::move(callback)); })
        .Method("GetSync", [](C* self, std::string assetName) { return self->GetSync(assetName); })
        .Method("GetSmart", [](C* self, std::string assetName,
                               Callback callback) { self->GetSmart(assetName, std::move(callback)); })
        .Method("ReleaseFromAssetName",
                [](C* self, std::string assetName, std::optional<bool> force) {
                    // A script may leave the flag out; a missing value counts as false, so forcing
                    // has to be asked for explicitly.
                    self->ReleaseFromAssetName(assetName, force.value_or(false));
                })
        .Method("ReleaseAll", [](C* self, std::optional<bool> containPreloadAndQuietLoad) {
            // As above, a missing argument means false, the same value the manager's bulk release
            // passes.
            self->ReleaseAll(containPreloadAndQuietLoad.value_or(false));
        });
}

// Base types come before derived ones: TextAsset names AssetObject as its base, so AssetObject is
// bound first.
void BindAssetTypes(ScriptEnv& env) {
    env.BindClass<platform::engine::AssetObject>("AssetObject")
        .Base<platform::engine::Object>()
        .Property("name", [](platform::engine::AssetObject* self) { return self->name(); });
    // Both properties are given a getter only. They present the same asset in two forms, as text
    // and as bytes.
    env.BindClass<platform::engine::TextAsset>("TextAsset")
        .Base<platform::engine::AssetObject>()
        .Property("text", [](platform::engine::TextAsset* self) { return self->text(); })
        .Property("bytes", [](platform::engine::TextAsset* self) { return self->bytes(); });
    // The script names repeat the C++ enumerators, so a new category has to be added here as well
    // before scripts can name it. The Object and ArenaSLG caches have no enumerator and cannot be
    // picked through ReleaseType; scripts release them through the cache itself.
    env.BindEnum<AssetType>("KDV.Asset.AssetType", {{"None", AssetType::None},
                                                    {"Load", AssetType::Load},
                                                    {"Lua", AssetType::Lua},
                                                    {"Proto", AssetType::Proto},
                                                    {"Json", AssetType::Json},
                                                    {"Font", AssetType::Font},
                                                    {"SpriteAtlas", AssetType::SpriteAtlas},
                                                    {"UI_Sprite", AssetType::UI_Sprite},
                                                    {"UI_RenderTexture", AssetType::UI_RenderTexture},
                                                    {"UI_Panel", AssetType::UI_Panel},
                                                    {"UI_Item", AssetType::UI_Item},
                                                    {"Audio", AssetType::Audio},
                                                    {"SpriteAsset", AssetType::SpriteAsset},
                                                    {"Prefab", AssetType::Prefab},
                                                    {"Material", AssetType::Material}});
}

// Binds one script class per C++ cache class, not per category, so categories that share a class
// also share its script methods.
void BindCaches(ScriptEnv& env) {
    BindCache<AA_Assets_Object>(env, "KDV.Asset.AA_Assets_Object");
    BindCache<AA_Assets_Load>(env, "KDV.Asset.AA_Assets_Load");
    // Serves both the Lua and the Proto cache, which are two instances of this class.
    BindCache<AA_Assets_TextAsset>(env, "KDV.Asset.AA_Assets_TextAsset");
    // Chained onto the binder that BindCache returns, so only this cache class gets the extra
    // method.
    BindCache<AA_Assets_Json>(env, "KDV.Asset.AA_Assets_Json")
        .Method("AddLangAssetPath",
                [](AA_Assets_Json* self, std::vector<std::string> names) { self->AddLangAssetPath(names); });
    BindCache<AA_Assets_Font>(env, "KDV.Asset.AA_Assets_Font");
    BindCache<AA_Assets_SpriteAtlas>(env, "KDV.Asset.AA_Assets_SpriteAtlas");
    BindCache<AA_Assets_Sprite>(env, "KDV.Asset.AA_Assets_Sprite");
    BindCache<AA_Assets_RenderTexture>(env, "KDV.Asset.AA_Assets_RenderTexture");
    // UI_Panel, UI_Item, Prefab and ArenaSLG are all instances of this class, so each of them
    // offers the instance calls too.
    BindCache<AA_Assets_GameObject>(env, "KDV.Asset.AA_Assets_GameObject")
        .Method("GetInstance",
                [](AA_Assets_GameObject* self, std::string assetName, AA_Assets_GameObject::InstanceCallback callback) {
                    self->GetInstance(assetName, std::move(callback));
                })
        .Method("GetInstanceSync",
                [](AA_Assets_GameObject* self, std::string assetName) { return self->GetInstanceSync(assetName); });
    BindCache<AA_Assets_AudioClip>(env, "KDV.Asset.AA_Assets_AudioClip");
    BindCache<AA_Assets_Material>(env, "KDV.Asset.AA_Assets_Material");
    BindCache<AA_Assets_SpriteAsset>(env, "KDV.Asset.AA_Assets_SpriteAsset");
}

// The switch's address is a template argument, so the two lambdas need no capture. It must
// therefore point to a variable with static storage, as the manager's switches do.
template <bool* Switch>
void SwitchProperty(platform::script::ClassBinder<AssetManager>& binder, const char* name) {
    // A change made by a script is seen by the next bulk release that reaches the matching check.
    binder.StaticProperty(
        name, [] { return *Switch; }, [](bool v) { *Switch = v; });
}
}  // namespace

void BindAssetManager(ScriptEnv& env) {
    BindAssetTypes(env);
    BindCaches(env);
    auto binder = env.BindClass<AssetManager>("KDV.Asset.AssetManager");
    // The getters run when a script reads the property, so binding alone does not create the
    // caches; the first read does. They return addresses inside the shared set, which are valid
    // only as long as that set exists.
    binder.StaticProperty("Object", [] { return &AssetManager::Object(); })
        .StaticProperty("Load", [] { return &AssetManager::Load(); })
        .StaticProperty("Lua", [] { return &AssetManager::Lua(); })
        .StaticProperty("Proto", [] { return &AssetManager::Proto(); })
        .StaticProperty("Json", [] { return &AssetManager::Json(); })
        .StaticProperty("Font", [] { return &AssetManager::Font(); })
        .StaticProperty("SpriteAtlas", [] { return &AssetManager::SpriteAtlas(); })
        .StaticProperty("UI_Sprite", [] { return &AssetManager::UI_Sprite(); })
        .StaticProperty("UI_RenderTexture", [] { return &AssetManager::UI_RenderTexture(); })
        .StaticProperty("UI_Panel", [] { return &AssetManager::UI_Panel(); })
        .StaticProperty("UI_Item", [] { return &AssetManager::UI_Item(); })
        .StaticProperty("Audio", [] { return &AssetManager::Audio(); })
        .StaticProperty("Prefab", [] { return &AssetManager::Prefab(); })
        .StaticProperty("Material", [] { return &AssetManager::Material(); })
        .StaticProperty("SpriteAsset", [] { return &AssetManager::SpriteAsset(); })
        .StaticProperty("ArenaSLG", [] { return &AssetManager::ArenaSLG(); })
        .StaticFunction("Release", [](AssetHandlePtr handle) { AssetManager::Release(handle); })
        .StaticFunction("ReleaseType",
                        [](AssetType type, bool containPreloadAndQuietLoad) {
                            // Both arguments are plain values here, unlike the optional flags of
                            // the cache methods.
                            AssetManager::ReleaseType(type, containPreloadAndQuietLoad);
                        })
        .StaticFunction("ReleaseAll", [] { AssetManager::ReleaseAll(); })
        .StaticFunction("ClearMemory", [] { AssetManager::ClearMemory(); })
        .StaticFunction("UnloadUnusedAssets", [] { AssetManager::UnloadUnusedAssets(); });
    // The binder is kept in a variable because these calls take it by reference after the chain
    // above has ended.
    SwitchProperty<&AssetManager::dontReleaseSpriteAtlas>(binder, "dontReleaseSpriteAtlas");
    SwitchProperty<&AssetManager::dontReleaseUISprite>(binder, "dontReleaseUISprite");
    SwitchProperty<&AssetManager::dontReleaseUIRenderTexture>(binder, "dontReleaseUIRenderTexture");
    SwitchProperty<&AssetManager::dontReleaseSpriteAsset>(binder, "dontReleaseSpriteAsset");
    SwitchProperty<&AssetManager::dontReleaseMaterial>(binder, "dontReleaseMaterial");
}

}  // namespace KDV::Asset
