/*
 * A font asset that carries only its font name and size as data.
 */
#pragma once
#include <string>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

class Font : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    std::string fontName;
    int fontSize = 0;
};

}  // namespace platform::bundles
