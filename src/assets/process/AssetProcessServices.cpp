/*
 * Connects the asset process to the bundle system and the patch manager. The package calls look
 * the package up by name each time and wrap the platform operation in a thin adapter, so callers
 * deal only with the AssetPackageOperation and AssetPackageDownloader interfaces. When the lookup
 * finds nothing they hand back an object that is already done and unsuccessful, not a null
 * pointer. The patch calls forward to the PatchManager singleton. Callers reach all of this
 * through Current(), which prefers registered services over the built-in instance.
 */
#include "assets/process/AssetProcessServices.h"

#include "assets/patch/PatchManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/PackageUpdateOperation.h"
#include "platform/bundles/ResourceDownloaderOperation.h"

namespace KDV::Asset {

namespace {

// Takes the place of an operation that could not be started. It is done from the first poll, so a
// caller waiting on isDone() goes on at once and finds the reason in Error(). The version and
// manifest queries are not overridden here and give the base class's answers.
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
class UpdateOperation : public AssetPackageOperation {
public:
    // Shares ownership of the platform operation, which therefore lives at least as long as this
    // adapter, even if the caller keeps nothing else.
    explicit UpdateOperation(std::shared_ptr<platform::bundles::PackageUpdateOperation> op) : op_(std::move(op)) {}
    bool isDone() const override { return op_->isDone(); }
    bool Succeeded() const override { return op_->Succeeded(); }
    std::string Error() const override { return op_->Error(); }
    std::string PackageVersion() const override { return op_->PackageVersion(); }
    bool FoundNewManifest() const override { return op_->FoundNewManifest(); }

private:
    std::shared_ptr<platform::bundles::PackageUpdateOperation> op_;
};

// Passes each call straight to the platform downloader and keeps no state of its own, so counts,
// progress and errors are those of the wrapped operation at the time of the call.
class BundleDownloader : public AssetPackageDownloader {
public:
    explicit BundleDownloader(std::shared_ptr<platform::bundles::ResourceDownloaderOperation> op)
        : op_(std::move(op)) {}
    int TotalDownloadCount() const override { return op_->TotalDownloadCount(); }
    int64_t TotalDownloadBytes() const override { return op_->TotalDownloadBytes(); }
    void SetErrorHandler(ErrorHandler handler) override { op_->SetErrorHook(std::move(handler)); }
    void SetProgressHandler(ProgressHandler handler) override { op_->SetProgressHook(std::move(handler)); }
    void BeginDownload() override { op_->BeginDownload(); }
    bool isDone() const override { return op_->isDone(); }
    bool Succeeded() const override { return op_->Succeeded(); }
    std::string Error() const override { return op_->Error(); }

private:
    std::shared_ptr<platform::bundles::ResourceDownloaderOperation> op_;
};

// A downloader with nothing to fetch and no package to fetch for.
class NoPackageDownloader : public AssetPackageDownloader {
public:
    // A count of zero does not by itself mean that everything is present: here it comes with
    // Succeeded() being false, and that is what tells the two cases apart.
    int TotalDownloadCount() const override { return 0; }
    int64_t TotalDownloadBytes() const override { return 0; }
    // Both handlers are dropped without being called, so a caller must learn the outcome by
    // polling isDone() and then Succeeded(), not by waiting for a report.
    void SetErrorHandler(ErrorHandler) override {}
    void SetProgressHandler(ProgressHandler) override {}
    void BeginDownload() override {}
    bool isDone() const override { return true; }
    bool Succeeded() const override { return false; }
    std::string Error() const override { return "the asset package is not set up"; }
};

// Holds the one registered replacement. It returns a reference so that Set() can assign through
// it, and the function-local static is built on first use, so registering during static
// initialisation of another source file also works.
std::shared_ptr<AssetProcessServices>& Registered() {
    static std::shared_ptr<AssetProcessServices> services;
    return services;
}

}  // namespace

std::shared_ptr<AssetPackageOperation> AssetProcessServices::UpdatePackageVersion(const std::string& packageName,
                                                                                  double timeoutSeconds) {
    auto package = platform::bundles::BundleSystem::GetPackage(packageName);
    // A missing package becomes an ordinary failed operation, so the caller's usual error path
    // covers it.
    if (!package) return std::make_shared<FinishedOperation>("the asset package is not set up");
    return std::make_shared<UpdateOperation>(
        platform::bundles::PackageUpdateOperation::UpdatePackageVersion(package, timeoutSeconds));
}

std::shared_ptr<AssetPackageOperation> AssetProcessServices::UpdatePackageManifest(const std::string& packageName,
                                                                                   const std::string& packageVersion,
                                                                                   double timeoutSeconds) {
    auto package = platform::bundles::BundleSystem::GetPackage(packageName);
    if (!package) return std::make_shared<FinishedOperation>("the asset package is not set up");
    return std::make_shared<UpdateOperation>(
        platform::bundles::PackageUpdateOperation::UpdatePackageManifest(package, packageVersion, timeoutSeconds));
}

std::shared_ptr<AssetPackageDownloader> AssetProcessServices::CreateResourceDownloader(
    const std::string& packageName, const std::vector<std::string>& tags, int downloadingMaxNumber,
    int failedTryAgain) {
    auto package = platform::bundles::BundleSystem::GetPackage(packageName);
    // A package that exists but has no manifest is treated like a missing one, because the
    // downloader picks its files by tag for that package.
    if (!package || !package->manifest()) return std::make_shared<NoPackageDownloader>();
    return std::make_shared<BundleDownloader>(platform::bundles::ResourceDownloaderOperation::CreateByTags(
        package, tags, downloadingMaxNumber, failedTryAgain));
}

std::vector<std::string> AssetProcessServices::GetCheckCompletenessTags() {
    return PatchManager::Instance().GetCheckCompletenessTags();
}
// Asks with AssetType::None, so the answer concerns that one category and says nothing about the
// others.
bool AssetProcessServices::IsPatchAlready() { return PatchManager::Instance().IsPatchAlready(AssetType::None); }
bool AssetProcessServices::IsQuiet() { return PatchManager::Instance().IsQuiet(); }
int64_t AssetProcessServices::GetTotalDownloadBytes() { return PatchManager::Instance().GetTotalDownloadBytes(); }
void AssetProcessServices::SetPatchAlready() { PatchManager::Instance().SetPatchAlready(); }

void AssetProcessServices::DownloadPatch(std::function<void(int)> resultCallback, int downloadingMaxNumber,
                                         int failedTryAgain) {
    PatchManager::Instance().DownloadPatch(std::move(resultCallback), nullptr, downloadingMaxNumber, failedTryAgain);
}

AssetProcessServices& AssetProcessServices::Current() {
    // Built on the first call and kept for the whole run, so that clearing the registration has
    // something to fall back to.
    static AssetProcessServices builtIn;
    auto& registered = Registered();
    // The result is a plain reference that does not keep registered services alive. Fetch it again
    // after a Set() instead of storing it.
    return registered ? *registered : builtIn;
}

void AssetProcessServices::Set(std::shared_ptr<AssetProcessServices> services) { Registered() = std::move(services); }

}  // namespace KDV::Asset
