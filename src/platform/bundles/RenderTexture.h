/*
 * A named asset that carries three plain integers, zero until a caller sets them.
 */
#pragma once
#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

class RenderTexture : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    int width = 0;
    int height = 0;
    int depth = 0;
};

}  // namespace platform::bundles
