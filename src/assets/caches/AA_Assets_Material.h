/*
 * Gives materials a cache of their own, adding only the asset type to the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/Material.h"

namespace KDV::Asset {

class AA_Assets_Material
    : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::Material>, platform::bundles::Material> {
public:
    AA_Assets_Material() = default;
};

}  // namespace KDV::Asset
