#pragma once
#include <string>

#include "assets/AssetType.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace KDV::Asset {

// Records an asset name and category on an object of a template; it has no behaviour.
class UIAssetRelease : public platform::engine::Component {
public:
    AssetType assetType = AssetType::None;
    std::string assetName;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("assetName", &UIAssetRelease::assetName, Authored);
        d.Field("assetType", &UIAssetRelease::assetType, Authored);
    }
};

}  // namespace KDV::Asset
