/*
 * Gives generic asset objects their own cache, adding only the asset type to the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/engine/templates/AssetObject.h"

namespace KDV::Asset {

class AA_Assets_Object
    : public AA_Assets_Base<AA_Assets_BaseData<platform::engine::AssetObject>, platform::engine::AssetObject> {
public:
    AA_Assets_Object() = default;
};

}  // namespace KDV::Asset
