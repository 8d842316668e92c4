/*
 * Owns one set of asset caches behind static accessors and releases their content singly, by type
 * or in bulk. The accessors go through caches(), which builds the set on first use and hooks up
 * the Lua side. A bulk release runs as a routine: it releases the caches that no switch holds
 * back, waits for the end of the frame, then runs a Lua collection and unloads unused bundle
 * assets. Setup also makes the build region readable from the configuration asset.
 */
#include "assets/AssetManager.h"

#include "assets/LuaScriptCache.h"
#include "core/BuildConfigSource.h"
#include "lua/LuaEntrance.h"
#include "platform/engine/scene/Component.h"

namespace KDV::Asset {

namespace {
// Does nothing when there is no current engine or no Lua entrance, so it can be called during
// startup or teardown.
void FullLuaCollection() {
    if (!platform::engine::Engine::HasCurrent()) return;
    if (auto* entrance = KDV::Lua::LuaEntrance::Instance()) entrance->FullGc();
}
}  // namespace

// Members are destroyed in reverse order of declaration, so reordering them changes teardown as
// well as creation.
struct AssetManager::Caches {
    // Created in this order on first use.
    AA_Assets_Object Object;
    AA_Assets_Load Load;
    AA_Assets_TextAsset Lua;
    AA_Assets_TextAsset Proto;
    AA_Assets_Json Json;
    AA_Assets_Font Font;
    AA_Assets_SpriteAtlas SpriteAtlas;
    AA_Assets_Sprite UI_Sprite;
    AA_Assets_RenderTexture UI_RenderTexture;
    AA_Assets_GameObject UI_Panel;
    AA_Assets_GameObject UI_Item;
    AA_Assets_AudioClip Audio;
    AA_Assets_GameObject Prefab;
    AA_Assets_Material Material;
    AA_Assets_SpriteAsset SpriteAsset;
    AA_Assets_GameObject ArenaSLG;
    // Both hooks live and die with the caches. Only this one gets a default; an empty hook is
    // skipped when its turn comes.
    std::function<void()> luaFullGc;
    std::function<void()> spriteLookupClear;
};

// A function-local static exists from the first call on, whatever order other static objects are
// initialised in. It holds null until caches() fills it.
std::unique_ptr<AssetManager::Caches>& AssetManager::storage() {
    static std::unique_ptr<Caches> c;
    return c;
}

AssetManager::Caches& AssetManager::caches() {
    auto& c = storage();
    if (!c) {
        // The set is stored before the Lua cache is registered, so a call back into caches() from
        // there finds it instead of building a second one.
        c = std::make_unique<Caches>();
        c->luaFullGc = &FullLuaCollection;
        // The script loader reads the Lua cache through its own interface.
        KDV::Lua::SetLuaScriptCache(std::make_shared<LuaScriptCache>());
    }
    return *c;
}

AA_Assets_Object& AssetManager::Object() { return caches().Object; }
AA_Assets_Load& AssetManager::Load() { return caches().Load; }
AA_Assets_TextAsset& AssetManager::Lua() { return caches().Lua; }
AA_Assets_TextAsset& AssetManager::Proto() { return caches().Proto; }
AA_Assets_Json& AssetManager::Json() { return caches().Json; }
AA_Assets_Font& AssetManager::Font() { return caches().Font; }
AA_Assets_SpriteAtlas& AssetManager::SpriteAtlas() { return caches().SpriteAtlas; }
AA_Assets_Sprite& AssetManager::UI_Sprite() { return caches().UI_Sprite; }
AA_Assets_RenderTexture& AssetManager::UI_RenderTexture() { return caches().UI_RenderTexture; }
AA_Assets_GameObject& AssetManager::UI_Panel() { return caches().UI_Panel; }
AA_Assets_GameObject& AssetManager::UI_Item() { return caches().UI_Item; }
AA_Assets_AudioClip& AssetManager::Audio() { return caches().Audio; }
AA_Assets_GameObject& AssetManager::Prefab() { return caches().Prefab; }
AA_Assets_Material& AssetManager::Material() { return caches().Material; }
AA_Assets_SpriteAsset& AssetManager::SpriteAsset() { return caches().SpriteAsset; }
AA_Assets_GameObject& AssetManager::ArenaSLG() { return caches().ArenaSLG; }

// A free function, so that code using handles needs only the loader header and not the manager
// header, which itself includes the caches.
void ReleaseAssetHandle(const AssetHandlePtr& handle) { AssetManager::Release(handle); }

void AssetManager::Release(const AssetHandlePtr& handle) {
    if (!handle) {
        AssetHelper::LogError("【资源释放失败】不存在");
        return;
    }
    handle->Release();
}

// The dontRelease switches are not consulted here: ReleaseType(UI_Sprite, false) reaches the
// sprite cache even while dontReleaseUISprite is true.
void AssetManager::ReleaseType(AssetType assetType, bool containPreloadAndQuietLoad) {
    AssetHelper::Log(std::string("【资源释放】") + AssetTypeName(assetType) + " 是否包含Preload、QuietLoad：" +
                     (containPreloadAndQuietLoad ? "True" : "False"));
    switch (assetType) {
        case AssetType::Load: Load().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::Lua: Lua().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::Proto: Proto().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::Json: Json().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::SpriteAtlas: SpriteAtlas().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::UI_Sprite: UI_Sprite().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::UI_RenderTexture: UI_RenderTexture().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::UI_Panel: UI_Panel().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::UI_Item: UI_Item().ReleaseAll(containPreloadAndQuietLoad); break;
        case AssetType::Audio: Audio().ReleaseAll(containPreloadAndQuietLoad); break;
        default: break;  // None, Font, SpriteAsset, Prefab, Material: only the log line
    }
}

namespace {
// Passes false throughout, so preloaded and quietly loaded entries are not asked for. The Object,
// Load, Lua, Proto, Json and Font caches are not touched at all.
platform::engine::Routine ReleaseAllRoutine() {
    AssetHelper::Log("【资源释放】");
    AssetManager::Audio().ReleaseAll(false);
    AssetManager::UI_Panel().ReleaseAll(false);
    AssetManager::UI_Item().ReleaseAll(false);
    AssetManager::Prefab().ReleaseAll(false);
    AssetManager::ArenaSLG().ReleaseAll(false);
    if (!AssetManager::dontReleaseUIRenderTexture) AssetManager::UI_RenderTexture().ReleaseAll(false);
    if (!AssetManager::dontReleaseUISprite) AssetManager::UI_Sprite().ReleaseAll(false);
    if (!AssetManager::dontReleaseMaterial) AssetManager::Material().ReleaseAll(false);
    if (!AssetManager::dontReleaseSpriteAsset) AssetManager::SpriteAsset().ReleaseAll(false);
    // The switch starts as true, so atlases stay by default. The sprite lookup is cleared only
    // together with them.
    if (!AssetManager::dontReleaseSpriteAtlas) {
        AssetManager::SpriteAtlas().ReleaseAll(false);
        AssetManager::ClearSpriteLookup();
    }
    // Memory is cleared only after the current frame has ended, not in the middle of the frame
    // that released the assets.
    co_await platform::engine::WaitForEndOfFrame{};
    AssetManager::ClearMemory();
}
}  // namespace

void AssetManager::ReleaseAll() {
    // Without a host component nothing is started and nothing is released.
    if (auto* host = AssetLoader::RoutineHost()) host->StartRoutine(ReleaseAllRoutine());
}

// The Lua collection comes first, so that script garbage can let go of its assets before the
// package looks for unused ones.
void AssetManager::ClearMemory() {
    AssetHelper::Log("【清理内存】");
    // Host memory is reference counted: nothing is pending once the releases above ran.
    if (caches().luaFullGc) caches().luaFullGc();
    if (auto package = platform::bundles::BundleSystem::GetDefaultPackage()) package->UnloadUnusedAssets();
}

void AssetManager::UnloadUnusedAssets() {
    AssetHelper::Log("【UnloadUnusedAssets】");
    if (auto package = platform::bundles::BundleSystem::GetDefaultPackage()) package->UnloadUnusedAssets();
}

void AssetManager::Setup() {
    caches();
    // The build's region comes from the configuration asset from now on.
    BuildConfigSource::SetLocalizationReader([] {
        // Fetched anew on each read rather than captured. Without a configuration asset the region
        // is an empty string.
        auto config = AssetHelper::AssetConfig();
        return config ? config->localization : std::string();
    });
}

void AssetManager::SetLuaFullGc(std::function<void()> fn) { caches().luaFullGc = std::move(fn); }
void AssetManager::SetSpriteLookupClear(std::function<void()> fn) { caches().spriteLookupClear = std::move(fn); }
void AssetManager::ClearSpriteLookup() {
    if (caches().spriteLookupClear) caches().spriteLookupClear();
}

// Dropping the set also drops both hooks. The next accessor call builds new caches, restores the
// default Lua collection and registers a new Lua script cache.
void AssetManager::ResetForTests() {
    storage().reset();
    dontReleaseSpriteAtlas = true;
    dontReleaseUISprite = false;
    dontReleaseUIRenderTexture = false;
    dontReleaseSpriteAsset = false;
    dontReleaseMaterial = false;
}

// The table is indexed by the enum's number, so its order must match the enum: UI_Sprite is 7 and
// names[7] is "UI_Sprite". A value outside 0 to 14, such as 15, gives "None".
const char* AssetTypeName(AssetType type) {
    static const char* names[] = {"None",        "Load",      "Lua",
                                  "Proto",       "Json",      "Font",
                                  "SpriteAtlas", "UI_Sprite", "UI_RenderTexture",
                                  "UI_Panel",    "UI_Item",   "Audio",
                                  "SpriteAsset", "Prefab",    "Material"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "None";
}

}  // namespace KDV::Asset
