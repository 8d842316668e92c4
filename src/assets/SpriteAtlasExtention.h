#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/bundles/Sprite.h"
#include "platform/bundles/SpriteAtlas.h"
#include "platform/engine/scene/Ref.h"

namespace KDV::Asset {

// Sprite lookup in sprite atlases by name, with a process-wide cache and the fallback picture
// "UI_Sprite/icon_null.png" from the UI_Sprite cache. Main thread only.
class SpriteAtlasExtention {
public:
    static constexpr const char* kFallbackAssetName = "UI_Sprite/icon_null.png";
    static constexpr const char* kFallbackKey = "icon_null";

    using Sprite = platform::bundles::Sprite;
    using SpriteAtlas = platform::bundles::SpriteAtlas;
    using SpriteCallback = std::function<void(Sprite*)>;

    // A cached sprite; one of an atlas counts as gone once its atlas was unloaded.
    struct Entry {
        platform::engine::Ref<Sprite> sprite;
        platform::engine::Ref<SpriteAtlas> atlas;
        bool fromAtlas = false;
        Sprite* Get() const;
    };
    // Keyed by (atlas name, sprite name): joining the two texts would let "A"+"Bc" and
    // "AB"+"c" share one entry.
    using Key = std::pair<std::string, std::string>;

    static Sprite* GetSprite_Ex(const SpriteAtlas* atlas, const std::string& spriteName);
    static void GetSprite_Ex_H5(const SpriteAtlas* atlas, const std::string& spriteName, SpriteCallback callback);
    static void Clear();

    // Inspection for tests and the scripts' debug views.
    static size_t CachedCount() { return sprites().size(); }
    static bool HasFallback() { return fallback().has_value(); }

private:
    static std::map<Key, Entry>& sprites();
    static std::optional<Entry>& fallback();
    static void EnsureClearRegistered();
    static Entry MakeEntry(Sprite* sprite, const SpriteAtlas* atlas);
    static Sprite* LiveFallback();
    // Passes the fallback, loading it asynchronously when it is not cached.
    static void PassFallback(const SpriteCallback& callback);
    static void Pass(const SpriteCallback& callback, Sprite* sprite) {
        if (callback) callback(sprite);
    }
};

}  // namespace KDV::Asset
