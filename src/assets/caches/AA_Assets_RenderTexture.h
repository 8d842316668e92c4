/*
 * Gives render textures a cache of their own, adding only the asset type to the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/RenderTexture.h"

namespace KDV::Asset {

class AA_Assets_RenderTexture
    : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::RenderTexture>, platform::bundles::RenderTexture> {
public:
    AA_Assets_RenderTexture() = default;
};

}  // namespace KDV::Asset
