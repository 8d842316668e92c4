#pragma once
#include <memory>

#include "assets/AssetConfigScriptableObject.h"

namespace KDV::Asset {

// The configuration asset for readers that have a fallback of their own: the held asset, or
// the built-in one read quietly (and then held). None, without an error line, when the build
// ships none.
class AssetConfigReader {
public:
    static std::shared_ptr<AssetConfigScriptableObject> Find();
};

}  // namespace KDV::Asset
