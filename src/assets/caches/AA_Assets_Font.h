/*
 * A cache of fonts that takes all its behaviour from the AA_Assets_Base template.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/Font.h"

namespace KDV::Asset {

class AA_Assets_Font : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::Font>, platform::bundles::Font> {
public:
    AA_Assets_Font() = default;
};

}  // namespace KDV::Asset
