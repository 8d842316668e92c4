#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/bundles/PackageManifest.h"

namespace platform::bundles {

// The bundle files of the sandbox (download) folder. Admit is the only way a file enters it:
// the size and SHA-256 must match the manifest, and a verification record is written beside
// it. A cached file without a matching record, or whose content no longer matches, is never opened.
class SandboxCache {
public:
    explicit SandboxCache(std::filesystem::path sandboxRoot);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path CacheFolder() const { return root_ / "CacheFiles"; }
    // Where a bundle file lives in the cache; nothing for an unsafe file name.
    std::optional<std::filesystem::path> PathOf(const BundleInfo& info) const;

    // Checks a downloaded file (normally "<file>.part") and moves it into the cache. On a
    // mismatch the file is deleted and `error` says why.
    bool Admit(const std::filesystem::path& downloadedFile, const BundleInfo& info, std::string* error);
    // A record for exactly this size and hash exists and the file has that size.
    bool IsVerified(const BundleInfo& info) const;
    // IsVerified and the content hash still matches (done when a bundle is opened).
    bool VerifyContent(const BundleInfo& info, std::string* error) const;
    void Remove(const BundleInfo& info);
    // Deletes everything in the sandbox folder.
    void Clear();

private:
    std::filesystem::path RecordPathOf(const std::filesystem::path& file) const;
    std::filesystem::path root_;
};

}  // namespace platform::bundles
