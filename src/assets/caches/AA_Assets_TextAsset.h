/*
 * Gives text assets a cache of their own, adding only the asset type to the shared base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/engine/templates/TextAsset.h"

namespace KDV::Asset {

class AA_Assets_TextAsset
    : public AA_Assets_Base<AA_Assets_BaseData<platform::engine::TextAsset>, platform::engine::TextAsset> {
public:
    AA_Assets_TextAsset() = default;
};

}  // namespace KDV::Asset
