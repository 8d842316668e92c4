#pragma once
#include <string>
#include <vector>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// A load list: asset names the start-up process preloads, loads quietly or downloads.
class LoadListAsset : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    std::vector<std::string> assetNames;
};

}  // namespace platform::bundles
