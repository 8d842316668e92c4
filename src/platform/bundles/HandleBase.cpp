/*
 * Keeps a package's count of open handles: one up at construction, one down at the first Release,
 * while the package lives.
 */
#include "platform/bundles/HandleBase.h"

#include "platform/bundles/AssetHandle.h"
#include "platform/bundles/ResourcePackage.h"

namespace platform::bundles {

HandleBase::HandleBase(std::weak_ptr<ResourcePackage> package) : package_(std::move(package)) {
    if (auto p = package_.lock()) p->CountHandle(+1);
}

void HandleBase::Release() {
    if (released_) return;
    // Set before OnRelease, so a nested Release returns at once.
    released_ = true;
    if (auto p = package_.lock()) {
        OnRelease(*p);
        p->CountHandle(-1);
    }
}

void AssetHandle::OnRelease(ResourcePackage& package) {
    if (counted_) package.ReleaseAssetReference(assetName_);
    counted_ = false;
}

}  // namespace platform::bundles
