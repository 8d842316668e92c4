/*
 * Turns package pictures into toolkit ones and keeps track of which came from which. Two static
 * maps, one per direction, share the work: ToUiSprite looks in the first and fills both, and
 * IdentityOf reads the second before falling back to the sprite cache by name. Both hold weak
 * pointers, so the maps do not keep a picture alive, and dead entries are swept when a new sprite
 * is made. There is no locking.
 */
#include "ui/assets/BundleSpriteBridge.h"

#include <map>

#include "assets/AssetManager.h"

namespace {

// The weak pointer backs up the raw-pointer key: an address can be used again by another sprite
// once the first is freed.
struct Bridged {
    std::weak_ptr<platform::uikit::Sprite> uiSprite;
    int64_t sourceId = 0;
};

// Package sprite id -> its toolkit sprite, and toolkit sprite -> the package sprite id.
std::map<int64_t, std::weak_ptr<platform::uikit::Sprite>>& BySource() {
    static std::map<int64_t, std::weak_ptr<platform::uikit::Sprite>> map;
    return map;
}
std::map<const platform::uikit::Sprite*, Bridged>& ByUiSprite() {
    static std::map<const platform::uikit::Sprite*, Bridged> map;
    return map;
}

// Erasing gives the next iterator, so each loop steps either by erase or by next and never touches
// an erased entry.
void DropExpired() {
    for (auto it = BySource().begin(); it != BySource().end();)
        it = it->second.expired() ? BySource().erase(it) : std::next(it);
    for (auto it = ByUiSprite().begin(); it != ByUiSprite().end();)
        it = it->second.uiSprite.expired() ? ByUiSprite().erase(it) : std::next(it);
}

}  // namespace

platform::uikit::SpritePtr BundleSpriteBridge::ToUiSprite(const platform::bundles::Sprite* sprite) {
    if (!sprite || sprite->IsDestroyed()) return nullptr;
    const int64_t id = sprite->GetInstanceID();
    // An entry whose sprite has expired falls through, and a new sprite takes its place under the
    // same id.
    if (auto it = BySource().find(id); it != BySource().end())
        if (auto live = it->second.lock()) return live;
    DropExpired();
    // The texture is named after the atlas, or after the sprite when it has none, but has the
    // sprite's own size. The rectangle therefore starts at 0, 0 and covers it whole: a 64 by 32
    // sprite gets 0, 0, 64, 32.
    auto texture = std::make_shared<platform::engine::Texture>(sprite->atlas.empty() ? sprite->name() : sprite->atlas,
                                                               sprite->width, sprite->height);
    auto made = std::make_shared<platform::uikit::Sprite>(
        sprite->name(),
        platform::engine::Rect{0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)}, texture);
    BySource()[id] = made;
    ByUiSprite()[made.get()] = Bridged{made, id};
    return made;
}

platform::engine::TexturePtr BundleSpriteBridge::ToTexture(const platform::bundles::RenderTexture* texture) {
    if (!texture || texture->IsDestroyed()) return nullptr;
    // Nothing is remembered here: two calls for one render texture give two separate textures.
    return std::make_shared<platform::engine::Texture>(texture->name(), texture->width, texture->height, true);
}

int64_t BundleSpriteBridge::IdentityOf(const platform::uikit::SpritePtr& sprite) {
    if (!sprite) return 0;
    // The locked pointer must equal the sprite asked about, which rules out a stale entry left
    // under a reused address.
    if (auto it = ByUiSprite().find(sprite.get()); it != ByUiSprite().end() && it->second.uiSprite.lock() == sprite)
        return it->second.sourceId;
    auto& cached = KDV::Asset::AssetManager::UI_Sprite().GetAssets();
    auto entry = cached.find(sprite->name);
    // An entry can be in the cache before its asset is there; it counts as unknown, like a missing
    // one.
    if (entry == cached.end() || !entry->second->HasAsset()) return 0;
    return entry->second->asset->GetInstanceID();
}
