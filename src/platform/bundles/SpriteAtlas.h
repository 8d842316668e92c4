#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundles/Sprite.h"

namespace platform::bundles {

// A set of sprites packed together, found by sprite name.
class SpriteAtlas : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    Sprite* GetSprite(const std::string& spriteName) const {
        auto it = sprites.find(spriteName);
        return it == sprites.end() ? nullptr : it->second.get();
    }
    int spriteCount() const { return static_cast<int>(sprites.size()); }
};

}  // namespace platform::bundles
