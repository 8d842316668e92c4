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
    std::optional<std::string> Read(const std::string& entry, std::string* error) const;
    std::vector<std::string> EntryNames() const;

private:
    explicit BundleArchive(zip* archive) : archive_(archive) {}
    zip* archive_;
};

}  // namespace platform::bundles
