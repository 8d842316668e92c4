#pragma once
#include <memory>
#include <string>

#include "platform/bundles/HandleBase.h"
#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// The handle of one asset load; while it is not released the asset stays loaded.
class AssetHandle : public HandleBase {
public:
    AssetHandle(std::weak_ptr<ResourcePackage> package, std::string assetName)
        : HandleBase(std::move(package)), assetName_(std::move(assetName)) {}
    const std::string& assetName() const { return assetName_; }
    // The asset, none when the load failed or the asset has been unloaded.
    engine::AssetObject* AssetObject() const { return asset_ && !asset_->IsDestroyed() ? asset_.get() : nullptr; }
    template <class T>
    T* GetAssetObject() const {
        return dynamic_cast<T*>(AssetObject());
    }
    std::shared_ptr<engine::AssetObject> SharedAsset() const { return AssetObject() ? asset_ : nullptr; }

    void SetAsset(std::shared_ptr<engine::AssetObject> asset, bool counted) {
        asset_ = std::move(asset);
        counted_ = counted;
    }

protected:
    void OnRelease(ResourcePackage& package) override;

private:
    std::string assetName_;
    std::shared_ptr<engine::AssetObject> asset_;
    bool counted_ = false;  // holds a reference of the package's loaded asset
};

}  // namespace platform::bundles
