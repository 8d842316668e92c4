/*
 * Supplies the default behaviour of the asset update process for a package that has no server to
 * update from. Version and manifest updates return operations that are already finished and
 * failed, while patch questions are answered as if nothing were left to do. The downloader only
 * measures which bundles are missing locally. Callers reach the services through Current(), which
 * prefers a registered object over the built-in one.
 */
#include "assets/AssetProcessServices.h"

#include "platform/bundles/BundleSystem.h"

namespace KDV::Asset {

namespace {

// Done from the moment it is created, so a caller polling isDone() goes straight on to read the
// error.
class FinishedOperation : public AssetPackageOperation {
public:
    explicit FinishedOperation(std::string error) : error_(std::move(error)) {}
    bool isDone() const override { return true; }
    bool Succeeded() const override { return false; }
    std::string Error() const override { return error_; }

private:
    std::string error_;
};

// Knows what is missing locally; has nowhere to fetch it from.
class LocalOnlyDownloader : public AssetPackageDownloader {
public:
    LocalOnlyDownloader(int count, int64_t bytes) : count_(count), bytes_(bytes) {}
    int TotalDownloadCount() const override { return count_; }
    int64_t TotalDownloadBytes() const override { return bytes_; }
    // Handlers are dropped, since nothing is transferred that could report progress or an error.
    void SetErrorHandler(ErrorHandler) override {}
    void SetProgressHandler(ProgressHandler) override {}
    void BeginDownload() override { begun_ = true; }
    // With 0 missing bundles it is done and successful at once. With 3 it waits for BeginDownload,
    // then reads as done but not successful.
    bool isDone() const override { return begun_ || count_ == 0; }
    bool Succeeded() const override { return count_ == 0; }
    std::string Error() const override { return count_ == 0 ? std::string() : "no resource host to download from"; }

private:
    int count_;
    int64_t bytes_;
    bool begun_ = false;
};

// An empty tag list matches nothing.
bool HasAnyTag(const platform::bundles::BundleInfo& info, const std::vector<std::string>& tags) {
    for (const auto& tag : tags)
        if (info.HasTag(tag)) return true;
    return false;
}

std::shared_ptr<AssetProcessServices>& Registered() {
    static std::shared_ptr<AssetProcessServices> services;
    return services;
}

}  // namespace

std::shared_ptr<AssetPackageOperation> AssetProcessServices::UpdatePackageVersion(const std::string&, double) {
    return std::make_shared<FinishedOperation>("the package has no resource host");
}

std::shared_ptr<AssetPackageOperation> AssetProcessServices::UpdatePackageManifest(const std::string&,
                                                                                  const std::string&, double) {
    return std::make_shared<FinishedOperation>("the package has no resource host");
}

std::shared_ptr<AssetPackageDownloader> AssetProcessServices::CreateResourceDownloader(
    const std::string& packageName, const std::vector<std::string>& tags, int, int) {
    // Counts the tagged bundles that have no local location. Two missing bundles of 100 and 50
    // bytes give a count of 2 and 150 bytes.
    int count = 0;
    int64_t bytes = 0;
    auto package = platform::bundles::BundleSystem::GetPackage(packageName);
    if (package && package->manifest()) {
        for (const auto& info : package->manifest()->bundles) {
            std::string error;
            if (!HasAnyTag(info, tags) || package->BundleLocation(info, &error)) continue;
            ++count;
            bytes += info.fileSize;
        }
    }
    return std::make_shared<LocalOnlyDownloader>(count, bytes);
}

std::vector<std::string> AssetProcessServices::GetCheckCompletenessTags() { return {"buildin", "patch"}; }
bool AssetProcessServices::IsPatchAlready() { return true; }
bool AssetProcessServices::IsQuiet() { return true; }
int64_t AssetProcessServices::GetTotalDownloadBytes() { return 0; }
void AssetProcessServices::SetPatchAlready() {}

void AssetProcessServices::DownloadPatch(std::function<void(int)> resultCallback, int, int) {
    // Called before this function returns, so the caller must be ready for the result at that
    // point.
    if (resultCallback) resultCallback(0);  // NoDownload
}

// The reference may refer to the registered object, so do not keep it across a call to Set.
AssetProcessServices& AssetProcessServices::Current() {
    static AssetProcessServices builtIn;
    auto& registered = Registered();
    return registered ? *registered : builtIn;
}

// Passing null brings the built-in services back.
void AssetProcessServices::Set(std::shared_ptr<AssetProcessServices> services) { Registered() = std::move(services); }

}  // namespace KDV::Asset
