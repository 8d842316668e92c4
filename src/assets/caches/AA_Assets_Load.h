#pragma once
#include <string>
#include <vector>

#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/LoadListAsset.h"

namespace KDV::Asset {

using AssetLoadListScriptableObject = platform::bundles::LoadListAsset;

// The load lists; routes each preload or quiet-load list's names into the category caches.
class AA_Assets_Load
    : public AA_Assets_Base<AA_Assets_BaseData<AssetLoadListScriptableObject>, AssetLoadListScriptableObject> {
public:
    using Data = AA_Assets_BaseData<AssetLoadListScriptableObject>;
    static constexpr const char* loadFilePath = "Load/Load.asset";

    using AA_Assets_Base::Add;
    // Puts a ready entry under the name; a present entry's handle is released first.
    void Add(const std::string& assetName, std::shared_ptr<Data> data);
    // Drops the entry without releasing its handle.
    void Remove(const std::string& filePath);
    void InitLoad(const std::string& loadFilePath, std::shared_ptr<AssetLoadListScriptableObject> list,
                  AssetHandlePtr handle);
    std::vector<std::string> GetDownloadList() const;
    void SetAssetsPreload(const std::string& loadKey);
};

}  // namespace KDV::Asset
