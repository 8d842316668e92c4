#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform::engine {
class WebRequest;
}

namespace platform::bundles {

class ResourcePackage;

// Asks the server host (main, then fallback) for a package's version, or fetches and puts in
// force the manifest of a version. The time-out runs on the engine's real-time clock. A new
// manifest is written to the sandbox (temporary file, then rename) and activated only once it
// arrived whole and passed validation; anything else leaves the package as it was.
class PackageUpdateOperation : public std::enable_shared_from_this<PackageUpdateOperation> {
public:
    enum class Kind { Version, Manifest };

    static std::shared_ptr<PackageUpdateOperation> UpdatePackageVersion(std::shared_ptr<ResourcePackage> package,
                                                                        double timeoutSeconds);
    static std::shared_ptr<PackageUpdateOperation> UpdatePackageManifest(std::shared_ptr<ResourcePackage> package,
                                                                         std::string packageVersion,
                                                                         double timeoutSeconds);

    PackageUpdateOperation(Kind kind, std::shared_ptr<ResourcePackage> package, std::string packageVersion,
                           double timeoutSeconds);

    bool isDone() const { return done_; }
    bool Succeeded() const { return succeeded_; }
    const std::string& Error() const { return error_; }
    const std::string& PackageVersion() const { return version_; }
    bool FoundNewManifest() const { return foundNewManifest_; }

private:
    void Begin();
    void Request(size_t hostIndex);
    void Answered(size_t hostIndex, engine::WebRequest& request);
    bool Accept(const std::string& body, std::string* error);
    bool AcceptManifest(const std::string& body, std::string* error);
    void Finish(bool succeeded, std::string error);

    Kind kind_;
    std::shared_ptr<ResourcePackage> package_;
    std::string version_;
    double timeoutSeconds_;
    std::vector<std::string> urls_;  // main, then fallback
    std::vector<std::shared_ptr<engine::WebRequest>> requests_;
    bool done_ = false;
    bool succeeded_ = false;
    bool foundNewManifest_ = false;
    std::string error_;
};

}  // namespace platform::bundles
