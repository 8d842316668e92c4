/*
 * Gives sprite atlases a cache of their own, adding only the asset type to the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/SpriteAtlas.h"

namespace KDV::Asset {

class AA_Assets_SpriteAtlas
    : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::SpriteAtlas>, platform::bundles::SpriteAtlas> {
public:
    AA_Assets_SpriteAtlas() = default;
};

}  // namespace KDV::Asset
