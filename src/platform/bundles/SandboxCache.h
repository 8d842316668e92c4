#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/bundles/PackageManifest.h"

namespace platform::engine {
class PrefStore;
}

namespace platform::bundles {

// The bundle files of the sandbox (download) folder. Admit is the only way a file enters it:
// the size and SHA-256 must match the manifest, and a verification record goes into the
// cache's one record store (read once, written through). A cached file without a matching
// record, or whose content no longer matches, is never opened. Main thread only.
class SandboxCache {
public:
    explicit SandboxCache(std::filesystem::path sandboxRoot);
    ~SandboxCache();
    SandboxCache(const SandboxCache&) = delete;
    SandboxCache& operator=(const SandboxCache&) = delete;

    static constexpr const char* kRecordFileName = "Verified.db";

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
    // Where a bundle file lives in the cache; nothing for an unsafe file name.
    std::optional<std::filesystem::path> PathOf(const BundleInfo& info) const;

    // Checks a downloaded file (normally "<file>.part") and moves it into the cache. On a
    // mismatch the file is deleted and `error` says why.
    bool Admit(const std::filesystem::path& downloadedFile, const BundleInfo& info, std::string* error);
    // The same with the file's SHA-256 already taken (as its bytes streamed in).
    bool AdmitHashed(const std::filesystem::path& downloadedFile, const BundleInfo& info, const std::string& sha256,
                     std::string* error);
    // While a batch lives, the records of admitted files are written together when it ends
    // (one write instead of one per file; a record lost to a crash only means a new download).
    class RecordBatch {
    public:
        explicit RecordBatch(SandboxCache& cache);
        ~RecordBatch();
        RecordBatch(const RecordBatch&) = delete;
        RecordBatch& operator=(const RecordBatch&) = delete;

    private:
        SandboxCache& cache_;
    };
    // A record for exactly this size and hash exists and the file has that size.
    bool IsVerified(const BundleInfo& info) const;

    // Size and modification time of a file: a content check holds while they stay the same.
    // A file modified just before its stamp was taken is not settled: file times are coarse, so
    // a change within the same tick would not show; its check is not kept.
    struct FileStamp {
        int64_t size = -1;
        std::filesystem::file_time_type modified{};
        bool settled = false;
        bool Same(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    };
    static std::optional<FileStamp> StampOf(const std::filesystem::path& file);
    // IsVerified and the content hash still matches (done when a bundle is opened). The file
    // is hashed at most once per run while its stamp stays the same.
    bool VerifyContent(const BundleInfo& info, std::string* error);
    // VerifyContent would have to hash the file.
    bool NeedsContentCheck(const BundleInfo& info) const;
    // The result of a content hash taken elsewhere (off the main thread) for a file with `stamp`.
    void NoteContentHash(const BundleInfo& info, const FileStamp& stamp, const std::string& sha256);

    void Remove(const BundleInfo& info);
    // Deletes everything in the sandbox folder.
    void Clear();

private:
    struct ContentCheck {
        FileStamp stamp;
        bool matches = false;
        bool fresh = false;  // just taken elsewhere: good for one open even before the stamp settles
    };
    bool WriteRecord(const std::string& fileName, const std::string& record, std::string* error);
    void WriteHeldRecords();
    // The record store; with `create` false, none while its file does not exist yet.
    engine::PrefStore* Records(bool create) const;
    const ContentCheck* CheckedAsIs(const BundleInfo& info) const;

    std::filesystem::path root_;
    std::filesystem::path cacheFolder_;
    mutable std::unique_ptr<engine::PrefStore> records_;
    mutable std::string recordsError_;
    mutable bool noStoreYet_ = false;
    std::map<std::string, ContentCheck> checked_;  // by file name, this run
    int batches_ = 0;
    std::map<std::string, std::string> heldRecords_;  // by file name, while a batch lives
};

}  // namespace platform::bundles
