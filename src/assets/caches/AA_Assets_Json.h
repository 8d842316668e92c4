#pragma once
#include <string>
#include <vector>

#include "assets/caches/AA_Assets_Base.h"
#include "assets/caches/AA_Assets_JsonData.h"

namespace KDV::Asset {

// JSON table texts; built with one preload entry per registry table that has an asset name.
class AA_Assets_Json : public AA_Assets_Base<AA_Assets_JsonData, platform::engine::TextAsset> {
public:
    AA_Assets_Json();
    // One preload entry "Json/" + name + ".json" per non-empty name, bound to the translation table.
    void AddLangAssetPath(const std::vector<std::string>& langAssetNameList);
};

}  // namespace KDV::Asset
