/*
 * Finds sprites by name in an atlas and remembers each hit in a process-wide map, so a repeated
 * lookup need not ask the atlas. Both lookups take the same steps: turn away an empty name or
 * missing atlas, search the map, ask the atlas on a miss, and ask again when a remembered sprite
 * is gone. One returns its result; the other passes it to a callback, which may run later if the
 * fallback must be loaded first.
 */
#include "assets/SpriteAtlasExtention.h"

#include "assets/AssetManager.h"
#include "core/Debuger.h"

namespace KDV::Asset {

namespace {
void WarnEmptyName() { Debuger::LogWarning("获取图片失败，spriteName为空"); }
void WarnNoAtlas(const std::string& spriteName) { Debuger::LogWarning("获取图片失败，图集为空 " + spriteName); }
void WarnMissing(const std::string& spriteName) { Debuger::LogWarning("获取图片失败，" + spriteName + "为空"); }
bool HasAtlas(const platform::bundles::SpriteAtlas* atlas) { return atlas && !atlas->IsDestroyed(); }
}  // namespace

SpriteAtlasExtention::Sprite* SpriteAtlasExtention::Entry::Get() const {
    // An atlas Ref that has become empty means the atlas was unloaded. The flag tells this from
    // the fallback, which has no atlas to begin with.
    if (fromAtlas && !atlas) return nullptr;
    return sprite.Get();
}

std::map<SpriteAtlasExtention::Key, SpriteAtlasExtention::Entry>& SpriteAtlasExtention::sprites() {
    static std::map<Key, Entry> cache;
    return cache;
}

std::optional<SpriteAtlasExtention::Entry>& SpriteAtlasExtention::fallback() {
    static std::optional<Entry> entry;
    return entry;
}

void SpriteAtlasExtention::EnsureClearRegistered() {
    // The asset manager empties this cache right after it released the sprite atlases; its
    // caches can be made anew, so the hook is set again on every lookup (a pointer copy).
    AssetManager::SetSpriteLookupClear(&SpriteAtlasExtention::Clear);
}

// A null atlas makes an entry that depends on its sprite alone, as the fallback does.
SpriteAtlasExtention::Entry SpriteAtlasExtention::MakeEntry(Sprite* sprite, const SpriteAtlas* atlas) {
    Entry e;
    e.sprite = sprite;
    if (atlas) {
        e.atlas = const_cast<SpriteAtlas*>(atlas);
        e.fromAtlas = true;
    }
    return e;
}

SpriteAtlasExtention::Sprite* SpriteAtlasExtention::LiveFallback() { return fallback() ? fallback()->Get() : nullptr; }

SpriteAtlasExtention::Sprite* SpriteAtlasExtention::GetSprite_Ex(const SpriteAtlas* atlas,
                                                                 const std::string& spriteName) {
    EnsureClearRegistered();
    if (spriteName.empty()) {
        WarnEmptyName();
        return AssetManager::UI_Sprite().GetSync(kFallbackAssetName).get();
    }
    if (!HasAtlas(atlas)) {
        WarnNoAtlas(spriteName);
        return nullptr;
    }
    // Uses the atlas's name, not its address, so an atlas loaded again under the same name meets
    // its old entry, which is renewed below once its sprite is gone.
    const Key key{atlas->name(), spriteName};
    auto it = sprites().find(key);
    if (it == sprites().end()) {
        Sprite* found = atlas->GetSprite(spriteName);
        // A miss is not stored, so the next lookup of this name asks the atlas and warns again.
        if (!found) {
            WarnMissing(spriteName);
            if (!LiveFallback())
                fallback() = MakeEntry(AssetManager::UI_Sprite().GetSync(kFallbackAssetName).get(), nullptr);
            return LiveFallback();
        }
        sprites()[key] = MakeEntry(found, atlas);
        return found;
    }
    if (!it->second.Get()) {
        Sprite* again = atlas->GetSprite(spriteName);
        // Stored even when the atlas returned null: the entry then still counts as gone, and the
        // next lookup tries again.
        it->second = MakeEntry(again, atlas);
        return again;
    }
    return it->second.Get();
}

// A live fallback is passed on before this returns. Otherwise the lambda keeps its own copy of the
// callback, since the reference may no longer be valid when the load ends.
void SpriteAtlasExtention::PassFallback(const SpriteCallback& callback) {
    if (Sprite* cached = LiveFallback()) return Pass(callback, cached);
    AssetManager::UI_Sprite().Get(kFallbackAssetName, [callback](std::shared_ptr<Sprite> loaded) {
        fallback() = MakeEntry(loaded.get(), nullptr);
        Pass(callback, LiveFallback());
    });
}

void SpriteAtlasExtention::GetSprite_Ex_H5(const SpriteAtlas* atlas, const std::string& spriteName,
                                           SpriteCallback callback) {
    EnsureClearRegistered();
    if (spriteName.empty()) {
        WarnEmptyName();
        return PassFallback(callback);
    }
    if (!HasAtlas(atlas)) {
        WarnNoAtlas(spriteName);
        return Pass(callback, nullptr);
    }
    const Key key{atlas->name(), spriteName};
    auto it = sprites().find(key);
    if (it == sprites().end()) {
        Sprite* found = atlas->GetSprite(spriteName);
        if (!found) {
            WarnMissing(spriteName);
            return PassFallback(callback);
        }
        sprites()[key] = MakeEntry(found, atlas);
        return Pass(callback, found);
    }
    if (!it->second.Get()) {
        Sprite* again = atlas->GetSprite(spriteName);
        it->second = MakeEntry(again, atlas);
        return Pass(callback, again);
    }
    Pass(callback, it->second.Get());
}

void SpriteAtlasExtention::Clear() {
    // The fallback goes together with the sprites, so the next miss fetches it from the UI_Sprite
    // cache again.
    sprites().clear();
    fallback().reset();
}

}  // namespace KDV::Asset
