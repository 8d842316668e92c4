#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/patch/AssetPackageDownloader.h"
#include "assets/patch/AssetPackageOperation.h"

namespace KDV::Asset {

// What the asset process asks of the remote side of the asset package (version and manifest
// updates, downloaders) and of the patch manager. These bodies are the real ones; tests
// register scripted services in their place.
class AssetProcessServices {
public:
    virtual ~AssetProcessServices() = default;

    virtual std::shared_ptr<AssetPackageOperation> UpdatePackageVersion(const std::string& packageName,
                                                                        double timeoutSeconds);
    virtual std::shared_ptr<AssetPackageOperation> UpdatePackageManifest(const std::string& packageName,
                                                                         const std::string& packageVersion,
                                                                         double timeoutSeconds);
    virtual std::shared_ptr<AssetPackageDownloader> CreateResourceDownloader(const std::string& packageName,
                                                                             const std::vector<std::string>& tags,
                                                                             int downloadingMaxNumber,
                                                                             int failedTryAgain);

    // Patch manager.
    virtual std::vector<std::string> GetCheckCompletenessTags();
    virtual bool IsPatchAlready();  // the optional sub-package (category None)
    virtual bool IsQuiet();
    virtual int64_t GetTotalDownloadBytes();
    virtual void SetPatchAlready();
    // Reports each result value (PatchDownloadResult as int) through resultCallback.
    virtual void DownloadPatch(std::function<void(int)> resultCallback, int downloadingMaxNumber, int failedTryAgain);

    // The registered services (the built-in ones when none is registered).
    static AssetProcessServices& Current();
    // nullptr restores the built-in services.
    static void Set(std::shared_ptr<AssetProcessServices> services);
};

}  // namespace KDV::Asset
