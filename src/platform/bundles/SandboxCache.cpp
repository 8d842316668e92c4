#include "platform/bundles/SandboxCache.h"

#include <chrono>

#include "platform/bundles/FileDigest.h"
#include "platform/bundles/SafePath.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/PrefStore.h"

namespace platform::bundles {

namespace fs = std::filesystem;

namespace {
// Coarser than any file system's time stamps (some keep two seconds).
constexpr auto kSettleTime = std::chrono::seconds(3);

// What the record of a verified file says: its size and hash, compared as one text.
std::string RecordOf(const BundleInfo& info) { return std::to_string(info.fileSize) + " " + info.sha256; }
}  // namespace

SandboxCache::SandboxCache(fs::path sandboxRoot)
    : root_(fs::absolute(sandboxRoot).lexically_normal()), cacheFolder_(root_ / "CacheFiles") {}

SandboxCache::~SandboxCache() = default;

std::optional<fs::path> SandboxCache::PathOf(const BundleInfo& info) const {
    // One plain safe name stays in the folder as it is: no path arithmetic per bundle. The
    // record store's files are no bundle's.
    const std::string& name = info.fileName;
    if (name.find('/') != std::string::npos || name == "." || !SafePath::IsSafeName(name) ||
        name.rfind(kRecordFileName, 0) == 0)
        return std::nullopt;
    return cacheFolder_ / name;
}

engine::PrefStore* SandboxCache::Records(bool create) const {
    if (records_) return records_.get();
    const fs::path file = CacheFolder() / kRecordFileName;
    std::error_code ec;
    // A store that did not exist is not looked for again until something is admitted.
    if (!create && (noStoreYet_ || !fs::exists(file, ec))) {
        noStoreYet_ = true;
        return nullptr;
    }
    noStoreYet_ = false;
    // Records can be rebuilt (a lost one means a new download), so writes never wait for the
    // disk on the main thread; a store that no longer opens is started afresh.
    for (int attempt = 0; attempt < 2 && !records_; ++attempt) {
        try {
            records_ = std::make_unique<engine::PrefStore>(file.string(), engine::PrefStore::Durability::Unsynced);
            recordsError_.clear();
        } catch (const engine::PrefStoreError& e) {
            recordsError_ = e.what();
            if (!create) break;
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
        }
    }
    return records_.get();
}

bool SandboxCache::Admit(const fs::path& downloadedFile, const BundleInfo& info, std::string* error) {
    const auto hash = FileDigest::Sha256HexOfFile(downloadedFile);
    return AdmitHashed(downloadedFile, info, hash.value_or(std::string()), error);
}

bool SandboxCache::AdmitHashed(const fs::path& downloadedFile, const BundleInfo& info, const std::string& sha256,
                               std::string* error) {
    auto fail = [&](const std::string& why) {
        std::error_code ec;
        fs::remove(downloadedFile, ec);
        if (error) *error = why;
        return false;
    };
    const auto target = PathOf(info);
    if (!target) return fail("unsafe bundle file name: " + info.fileName);
    const auto stamp = StampOf(downloadedFile);
    if (!stamp) return fail("downloaded file missing: " + info.fileName);
    if (stamp->size != info.fileSize)
        return fail("size mismatch of " + info.fileName + ": " + std::to_string(stamp->size) +
                    " != " + std::to_string(info.fileSize));
    if (sha256 != info.sha256) return fail("sha256 mismatch of " + info.fileName);
    engine::PrefStore* records = Records(true);
    if (!records) return fail("cannot open the verification records: " + recordsError_);
    // A file replaced under its name loses its old record first.
    heldRecords_.erase(info.fileName);
    if (records->HasKey(info.fileName)) {
        try {
            records->DeleteKey(info.fileName);
        } catch (const engine::PrefStoreError& e) {
            return fail(std::string("cannot write the verification record of ") + info.fileName + ": " + e.what());
        }
    }
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    fs::rename(downloadedFile, *target, ec);
    if (ec) return fail("cannot move " + info.fileName + " into the cache: " + ec.message());
    std::string why;
    if (!WriteRecord(info.fileName, RecordOf(info), &why)) return fail(why);
    // Its bytes were hashed as they arrived: once its stamp has settled, no need to hash them again.
    if (const auto admitted = StampOf(*target)) checked_[info.fileName] = {*admitted, true, false};
    return true;
}

bool SandboxCache::WriteRecord(const std::string& fileName, const std::string& record, std::string* error) {
    if (batches_ > 0) {
        heldRecords_[fileName] = record;
        return true;
    }
    try {
        Records(true)->SetString(fileName, record);
        return true;
    } catch (const engine::PrefStoreError& e) {
        if (error) *error = "cannot write the verification record of " + fileName + ": " + e.what();
        return false;
    }
}

SandboxCache::RecordBatch::RecordBatch(SandboxCache& cache) : cache_(cache) { ++cache_.batches_; }

SandboxCache::RecordBatch::~RecordBatch() {
    if (--cache_.batches_ == 0) cache_.WriteHeldRecords();
}

void SandboxCache::WriteHeldRecords() {
    if (heldRecords_.empty()) return;
    std::vector<std::pair<std::string, std::string>> entries(heldRecords_.begin(), heldRecords_.end());
    heldRecords_.clear();
    engine::PrefStore* records = Records(true);
    try {
        if (!records) throw engine::PrefStoreError(recordsError_);
        records->SetStrings(entries);
    } catch (const engine::PrefStoreError& e) {
        // The files stay unrecorded: the next check fetches them again.
        engine::EngineLog::Error(std::string("bundle cache: verification records not written: ") + e.what());
    }
}

bool SandboxCache::IsVerified(const BundleInfo& info) const {
    const auto file = PathOf(info);
    if (!file) return false;
    // The record first (from memory), the file's size only for a recorded one.
    const auto held = heldRecords_.find(info.fileName);
    if (held != heldRecords_.end()) {
        if (held->second != RecordOf(info)) return false;
    } else {
        engine::PrefStore* records = Records(false);
        if (!records || records->GetString(info.fileName) != RecordOf(info)) return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    return !ec && static_cast<int64_t>(size) == info.fileSize;
}

std::optional<SandboxCache::FileStamp> SandboxCache::StampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp stamp;
    stamp.size = static_cast<int64_t>(fs::file_size(file, ec));
    if (ec) return std::nullopt;
    stamp.modified = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    stamp.settled = stamp.modified < fs::file_time_type::clock::now() - kSettleTime;
    return stamp;
}

const SandboxCache::ContentCheck* SandboxCache::CheckedAsIs(const BundleInfo& info) const {
    const auto it = checked_.find(info.fileName);
    if (it == checked_.end()) return nullptr;
    const auto file = PathOf(info);
    const auto stamp = file ? StampOf(*file) : std::nullopt;
    const bool trusted = it->second.stamp.settled || it->second.fresh;
    return stamp && trusted && stamp->Same(it->second.stamp) ? &it->second : nullptr;
}

bool SandboxCache::NeedsContentCheck(const BundleInfo& info) const {
    return IsVerified(info) && CheckedAsIs(info) == nullptr;
}

void SandboxCache::NoteContentHash(const BundleInfo& info, const FileStamp& stamp, const std::string& sha256) {
    checked_[info.fileName] = {stamp, sha256 == info.sha256, true};
}

bool SandboxCache::VerifyContent(const BundleInfo& info, std::string* error) {
    if (!IsVerified(info)) {
        if (error) *error = "cached bundle not verified: " + info.fileName;
        return false;
    }
    bool matches = false;
    if (const ContentCheck* check = CheckedAsIs(info)) {
        matches = check->matches;
        // A check made elsewhere for this open serves it once; later opens need a settled stamp.
        checked_[info.fileName].fresh = false;
    } else {
        // The stamp is taken before the bytes are read: a change while hashing shows next time.
        const fs::path file = *PathOf(info);
        const auto stamp = StampOf(file);
        matches = stamp && FileDigest::Sha256HexOfFile(file) == info.sha256;
        if (stamp) checked_[info.fileName] = {*stamp, matches, false};
    }
    if (!matches && error) *error = "cached bundle changed after verification: " + info.fileName;
    return matches;
}

void SandboxCache::Remove(const BundleInfo& info) {
    const auto file = PathOf(info);
    if (!file) return;
    std::error_code ec;
    fs::remove(*file, ec);
    checked_.erase(info.fileName);
    heldRecords_.erase(info.fileName);
    if (engine::PrefStore* records = Records(false)) {
        try {
            records->DeleteKey(info.fileName);
        } catch (const engine::PrefStoreError&) {
            // The file is gone: a record left behind matches nothing.
        }
    }
}

void SandboxCache::Clear() {
    records_.reset();  // the record store is one of the files removed
    noStoreYet_ = false;
    checked_.clear();
    heldRecords_.clear();
    std::error_code ec;
    if (!fs::exists(root_, ec)) return;
    for (const auto& entry : fs::directory_iterator(root_, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace platform::bundles
