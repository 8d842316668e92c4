#pragma once
#include <string>

#include "assets/AssetType.h"
#include "platform/engine/scene/Component.h"

namespace KDV::Asset {

// Records an asset name and category on an object of a template; it has no behaviour.
class UIAssetRelease : public platform::engine::Component {
public:
    AssetType assetType = AssetType::None;
    std::string assetName;
};

}  // namespace KDV::Asset
