#pragma once
#include <string>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// A picture: its pixel size and, when it lives in an atlas, the atlas name.
class Sprite : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    int width = 0;
    int height = 0;
    std::string atlas;
};

}  // namespace platform::bundles
