#pragma once
#include <string>
#include <vector>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// Inline pictures of the rich-text labels: the names a text may refer to.
class RichTextSpriteAsset : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    std::vector<std::string> spriteNames;
};

}  // namespace platform::bundles
