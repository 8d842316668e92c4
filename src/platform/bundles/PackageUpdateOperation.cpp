/*
 * Fetches a package's version text or the manifest of one version, trying a second host when the
 * first gives no usable answer. Each factory builds the object and then starts it; from there
 * control runs through Request, the completion callback, Answered and Accept, and ends in Finish.
 * Callers read the outcome from the state flags, of which done_ is set last. The version kind
 * changes only version_, while the manifest kind writes two sandbox files before it activates the
 * manifest on the package.
 */
#include "platform/bundles/PackageUpdateOperation.h"

#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/bundles/PackageManifest.h"
#include "platform/bundles/ResourcePackage.h"
#include "platform/bundles/SafePath.h"
#include "platform/engine/io/WebRequest.h"

namespace fs = std::filesystem;

namespace platform::bundles {

namespace {

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // Text of white space alone ends here, since the length below needs a real first position. For
    // " 1.2.0\r\n" first is 1 and last is 5, so five characters remain: "1.2.0".
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

constexpr size_t kVersionAnswerMaxBytes = engine::WebRequest::MiB;
constexpr size_t kManifestAnswerMaxBytes = 16 * engine::WebRequest::MiB;
constexpr size_t kVersionMaxLength = 64;

// A version is a short text of digits, letters, dots, dashes and underscores.
bool IsVersionText(const std::string& text) {
    if (text.empty() || text.size() > kVersionMaxLength) return false;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// Written beside, then renamed over: a killed process leaves the old file or the new one.
bool WriteWhole(const fs::path& file, const std::string& text) {
    const fs::path tmp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, as some platforms refuse to move an
        // open file. A failed open or write stays in the stream state, so the one flush check
        // catches both and the old file is left alone.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return !ec;
}

}  // namespace

std::shared_ptr<PackageUpdateOperation> PackageUpdateOperation::UpdatePackageVersion(
    std::shared_ptr<ResourcePackage> package, double timeoutSeconds) {
    auto op =
        std::make_shared<PackageUpdateOperation>(Kind::Version, std::move(package), std::string(), timeoutSeconds);
    // Begin runs after make_shared, not in the constructor: Request calls weak_from_this, which is
    // empty until a shared_ptr owns the object. The operation may already be done when it is
    // returned.
    op->Begin();
    return op;
}

std::shared_ptr<PackageUpdateOperation> PackageUpdateOperation::UpdatePackageManifest(
    std::shared_ptr<ResourcePackage> package, std::string packageVersion, double timeoutSeconds) {
    auto op = std::make_shared<PackageUpdateOperation>(Kind::Manifest, std::move(package), std::move(packageVersion),
                                                       timeoutSeconds);
    op->Begin();
    return op;
}

PackageUpdateOperation::PackageUpdateOperation(Kind kind, std::shared_ptr<ResourcePackage> package,
                                               std::string packageVersion, double timeoutSeconds)
    : kind_(kind), package_(std::move(package)), version_(std::move(packageVersion)), timeoutSeconds_(timeoutSeconds) {}

void PackageUpdateOperation::Begin() {
    if (!package_ || !package_->IsInitialized()) return Finish(false, "package not initialized");
    auto* remote = package_->parameters().remoteServices.get();
    if (!remote) return Finish(false, "the package has no resource host");
    std::string file;
    if (kind_ == Kind::Version) {
        file = PackageManifest::VersionFileName(package_->PackageName());
    } else {
        if (version_.empty()) return Finish(false, "no package version given");
        // The active version needs no request: this succeeds with foundNewManifest_ still false.
        if (version_ == package_->GetPackageVersion()) return Finish(true, {});
        file = PackageManifest::ManifestFileName(package_->PackageName(), version_);
        // The caller's version becomes part of a URL and of a sandbox file name, so it is checked
        // before the first request.
        if (!SafePath::IsSafeName(file) || file.find('/') != std::string::npos)
            return Finish(false, "invalid package version: " + version_);
    }
    // Empty URLs are skipped, and a fallback equal to the main URL is dropped so that a failure is
    // not repeated against the same address.
    for (const std::string& url : {remote->GetRemoteMainURL(file), remote->GetRemoteFallbackURL(file)})
        if (!url.empty() && (urls_.empty() || urls_.back() != url)) urls_.push_back(url);
    if (urls_.empty()) return Finish(false, "the package has no resource host");
    Request(0);
}

void PackageUpdateOperation::Request(size_t hostIndex) {
    // Kept until this operation goes: a request must outlive its own completion callback.
    requests_.push_back(engine::WebRequest::Get(
        urls_[hostIndex], kind_ == Kind::Version ? kVersionAnswerMaxBytes : kManifestAnswerMaxBytes));
    auto& request_ = requests_.back();
    request_->SetTimeout(timeoutSeconds_);
    // The operation owns the request, so a strong pointer in the callback would form a cycle. With
    // a weak one, an answer that comes after the operation is gone is ignored.
    std::weak_ptr<PackageUpdateOperation> weak = weak_from_this();
    request_->SetCompleted([weak, hostIndex](engine::WebRequest& request) {
        if (auto self = weak.lock()) self->Answered(hostIndex, request);
    });
    request_->SendWebRequest();
}

void PackageUpdateOperation::Answered(size_t hostIndex, engine::WebRequest& request) {
    std::string error;
    // A body that Accept rejects counts as a failure just like a broken transfer, and its reason
    // takes precedence. With two URLs, index 0 leads on to Request(1), while index 1 finishes with
    // the error of that last host.
    if (request.result() == engine::WebRequest::Result::Success && Accept(request.text(), &error))
        return Finish(true, {});
    if (error.empty())
        error = request.error().empty() ? engine::HttpStatusName(request.responseCode()) : request.error();
    if (hostIndex + 1 < urls_.size()) return Request(hostIndex + 1);
    Finish(false, error);
}

bool PackageUpdateOperation::Accept(const std::string& body, std::string* error) {
    if (kind_ == Kind::Manifest) return AcceptManifest(body, error);
    const std::string version = Trim(body);
    const std::string manifestName = PackageManifest::ManifestFileName(package_->PackageName(), version);
    if (!IsVersionText(version) || !SafePath::IsSafeName(manifestName) || manifestName.find('/') != std::string::npos) {
        *error = "invalid package version answer";
        return false;
    }
    version_ = version;
    return true;
}

bool PackageUpdateOperation::AcceptManifest(const std::string& body, std::string* error) {
    auto manifest = PackageManifest::Parse(body, error);
    if (!manifest) return false;
    if (manifest->packageName != package_->PackageName() || manifest->packageVersion != version_) {
        *error = "manifest of another package or version";
        return false;
    }
    const fs::path root = package_->sandbox().root();
    std::error_code ec;
    // The result is not checked here, because a missing folder makes the writes below fail.
    fs::create_directories(root, ec);
    const std::string manifestName = PackageManifest::ManifestFileName(package_->PackageName(), version_);
    // The manifest goes first, so the version file never names a manifest that is not yet written.
    // Activation follows both writes; if either fails, the package keeps its current manifest.
    if (!WriteWhole(root / manifestName, body) ||
        !WriteWhole(root / PackageManifest::VersionFileName(package_->PackageName()), version_)) {
        *error = "cannot write the manifest into the sandbox";
        return false;
    }
    package_->ActivateManifest(std::move(*manifest));
    foundNewManifest_ = true;
    return true;
}

void PackageUpdateOperation::Finish(bool succeeded, std::string error) {
    succeeded_ = succeeded;
    error_ = std::move(error);
    done_ = true;
}

}  // namespace platform::bundles
