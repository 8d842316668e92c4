/*
 * Gives sprites a cache of their own, adding only the asset type to the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/Sprite.h"

namespace KDV::Asset {

class AA_Assets_Sprite
    : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::Sprite>, platform::bundles::Sprite> {
public:
    AA_Assets_Sprite() = default;
};

}  // namespace KDV::Asset
