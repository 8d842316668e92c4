/*
 * Gives the sprite assets used by rich text a cache of their own, adding only the asset type to
 * the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/RichTextSpriteAsset.h"

namespace KDV::Asset {

class AA_Assets_SpriteAsset : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::RichTextSpriteAsset>,
                                                    platform::bundles::RichTextSpriteAsset> {
public:
    AA_Assets_SpriteAsset() = default;
};

}  // namespace KDV::Asset
