#pragma once
#include <functional>
#include <memory>

#include "assets/AssetType.h"
#include "assets/caches/AA_Assets_AudioClip.h"
#include "assets/caches/AA_Assets_Font.h"
#include "assets/caches/AA_Assets_GameObject.h"
#include "assets/caches/AA_Assets_Json.h"
#include "assets/caches/AA_Assets_Load.h"
#include "assets/caches/AA_Assets_Material.h"
#include "assets/caches/AA_Assets_Object.h"
#include "assets/caches/AA_Assets_RenderTexture.h"
#include "assets/caches/AA_Assets_Sprite.h"
#include "assets/caches/AA_Assets_SpriteAsset.h"
#include "assets/caches/AA_Assets_SpriteAtlas.h"
#include "assets/caches/AA_Assets_TextAsset.h"

namespace KDV::Asset {

// The shared caches, one per category, and bulk release. Static; main thread.
class AssetManager {
public:
    // Creates the caches (first use does it too) and registers the Lua cache with the loader.
    static void Setup();

    static AA_Assets_Object& Object();
    static AA_Assets_Load& Load();
    static AA_Assets_TextAsset& Lua();
    static AA_Assets_TextAsset& Proto();
    static AA_Assets_Json& Json();
    static AA_Assets_Font& Font();
    static AA_Assets_SpriteAtlas& SpriteAtlas();
    static AA_Assets_Sprite& UI_Sprite();
    static AA_Assets_RenderTexture& UI_RenderTexture();
    static AA_Assets_GameObject& UI_Panel();
    static AA_Assets_GameObject& UI_Item();
    static AA_Assets_AudioClip& Audio();
    static AA_Assets_GameObject& Prefab();
    static AA_Assets_Material& Material();
    static AA_Assets_SpriteAsset& SpriteAsset();
    static AA_Assets_GameObject& ArenaSLG();

    static inline bool dontReleaseSpriteAtlas = true;
    static inline bool dontReleaseUISprite = false;
    static inline bool dontReleaseUIRenderTexture = false;
    static inline bool dontReleaseSpriteAsset = false;
    static inline bool dontReleaseMaterial = false;

    static void Release(const AssetHandlePtr& handle);
    static void ReleaseType(AssetType assetType, bool containPreloadAndQuietLoad);
    static void ReleaseAll();
    static void ClearMemory();
    static void UnloadUnusedAssets();

    // The Lua full collection (the entrance's by default; tests count it) and the sprite
    // lookup's cache (set by the layer that owns it).
    static void SetLuaFullGc(std::function<void()> fn);
    static void SetSpriteLookupClear(std::function<void()> fn);
    static void ClearSpriteLookup();
    // Tests only: fresh caches and default switches.
    static void ResetForTests();

private:
    struct Caches;
    static Caches& caches();
    static std::unique_ptr<Caches>& storage();
};

}  // namespace KDV::Asset
