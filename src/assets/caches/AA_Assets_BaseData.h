#pragma once
#include <memory>

#include "platform/bundles/AssetHandle.h"

namespace KDV::Asset {

// One cache entry: the asset, the handle that keeps it loaded (owned by the entry) and the
// two marks that protect it from bulk release.
template <class T>
struct AA_Assets_BaseData {
    virtual ~AA_Assets_BaseData() = default;
    std::shared_ptr<T> asset;
    std::shared_ptr<platform::bundles::AssetHandle> handle;
    bool isPreload = false;
    bool isQuietLoad = false;
    // Set and not destroyed by the engine.
    bool HasAsset() const { return asset && !asset->IsDestroyed(); }
};

}  // namespace KDV::Asset
