#pragma once
#include <string>

namespace KDV::Asset {

// One asynchronous operation on the asset package as the asset process sees it: done once it
// has ended, with its status and, for a version query, the version found; for a manifest
// update, whether a new manifest was found.
class AssetPackageOperation {
public:
    virtual ~AssetPackageOperation() = default;
    virtual bool isDone() const = 0;
    virtual bool Succeeded() const = 0;
    virtual std::string Error() const = 0;
    virtual std::string PackageVersion() const { return {}; }
    virtual bool FoundNewManifest() const { return false; }
};

}  // namespace KDV::Asset
