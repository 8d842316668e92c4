#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace platform::bundles {

// One opened bundle file: a zip archive that starts `offset` bytes into the file.
class BundleArchive {
public:
    // Nothing (and `error` set) when the file is missing or no archive starts at the offset.
    static std::unique_ptr<BundleArchive> Open(const std::filesystem::path& file, uint64_t offset, std::string* error);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    bool Has(const std::string& entry) const;
    // An entry's bytes. Its declared size is not trusted: past what its stored bytes can give
    // (the bundle's size, times deflate's highest ratio when compressed) the read fails, and
    // memory grows only with the bytes really read.
    std::optional<std::string> Read(const std::string& entry, std::string* error) const;
    std::vector<std::string> EntryNames() const;

private:
    BundleArchive(zip* archive, uint64_t archiveBytes) : archive_(archive), archiveBytes_(archiveBytes) {}
    zip* archive_;
    uint64_t archiveBytes_;  // the bundle file from the archive's start
};

}  // namespace platform::bundles
