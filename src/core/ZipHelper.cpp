/*
 * Packs files through ArchiveWriter and unpacks an archive through ExtractAll, reporting failures
 * as false. Packing calls Open, then Add for each file, then Close. Nothing reaches the
 * destination path before Close, so a run that stops earlier leaves whatever was there. Unpacking
 * takes the entries in archive order: PathBelow turns the name into a destination, then the entry
 * becomes a folder or is copied by CopyEntry, and the first failure ends the run.
 */
#include "core/ZipHelper.h"

#include <zip.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/WallClock.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Discarding frees the archive without writing its changes, so leaving a function early never
// produces a half-built file.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// An unreadable file gives nullopt, which keeps it apart from an empty file, whose result is an
// empty vector.
std::optional<Bytes> ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

// The archive being written. Entry bytes stay alive here until the archive is closed, as the
// zip library reads its sources only then.
class ArchiveWriter {
public:
    // ZIP_TRUNCATE makes the library ignore the content of an existing archive instead of adding
    // to it.
    bool Open(const fs::path& path, const std::string& password) {
        int error = 0;
        archive_.reset(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
        path_ = path;
        password_ = password;
        return archive_ != nullptr;
    }

    bool Add(const std::string& entryName, Bytes bytes) {
        // The bytes are stored first and the source points into them; the final 0 tells the
        // library not to free them. Memory use therefore grows with the total size of the files
        // added.
        Bytes& kept = buffers_.emplace_back(std::move(bytes));
        zip_source_t* source = zip_source_buffer(archive_.get(), kept.data(), kept.size(), 0);
        if (!source) return false;
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing.
        zip_int64_t index =
            zip_file_add(archive_.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive owns the source only once the add succeeds, so on failure it must be
            // freed here.
            zip_source_free(source);
            return false;
        }
        auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive_.get(), entry, ZIP_CM_DEFLATE, ZipHelper::CompressionLevel) != 0)
            return false;
        if (!StampNow(entry)) return false;
        if (!password_.empty() &&
            zip_file_set_encryption(archive_.get(), entry, ZIP_EM_AES_256, password_.c_str()) != 0)
            return false;
        // Counted only after every setting has succeeded; Close uses the count to choose how the
        // file is written.
        ++entries_;
        return true;
    }

    // The zip library writes no file for an archive without entries, so an empty one is
    // written here: the end-of-central-directory record alone.
    bool Close() {
        if (entries_ == 0) {
            // The library's archive is dropped before the file is written by hand, so that it
            // cannot touch the same path afterwards.
            archive_.reset();
            return WriteEmptyArchive();
        }
        // zip_close frees the archive on success but not on failure. Ownership is released first
        // to avoid a second free, and the failed case discards it by hand.
        zip_t* archive = archive_.release();
        if (zip_close(archive) == 0) return true;
        zip_discard(archive);
        return false;
    }

private:
    bool StampNow(zip_uint64_t entry) {
        platform::engine::WallClock::LocalTime now = platform::engine::WallClock::Now();
        // Packs the time in DOS form with two-second steps: 13:45:30 gives 26624 + 1440 + 15 =
        // 28079.
        auto time = static_cast<zip_uint16_t>((now.hours << 11) | (now.minutes << 5) | (now.seconds / 2));
        // The DOS date counts years from 1980, so earlier years are held at 0 rather than going
        // negative.
        int year = now.year < 1980 ? 0 : now.year - 1980;
        auto date = static_cast<zip_uint16_t>((year << 9) | (now.month << 5) | now.day);
        return zip_file_set_dostime(archive_.get(), entry, time, date, 0) == 0;
    }

    bool WriteEmptyArchive() const {
        static constexpr uint8_t kEndRecord[22] = {0x50, 0x4b, 0x05, 0x06};
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(kEndRecord), sizeof kEndRecord);
        file.close();
        // A failed open, write or close leaves the stream in a failed state, so this one test
        // covers all three.
        return static_cast<bool>(file);
    }

    ArchivePtr archive_;
    fs::path path_;
    std::string password_;
    // Adding to a deque does not move its earlier elements, so the pointers given to the library
    // stay valid.
    std::deque<Bytes> buffers_;
    size_t entries_ = 0;
};

// Depth first, in the order the file system lists each folder.
bool AddTree(ArchiveWriter& writer, const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return false;
    for (const fs::directory_entry& entry : entries) {
        std::string name = prefix + entry.path().filename().string();
        // A folder only extends the prefix and gets no entry of its own, so empty folders are not
        // recorded. A file "b.txt" in folder "a" becomes "a/b.txt".
        if (entry.is_directory(error)) {
            if (!AddTree(writer, entry.path(), name + "/")) return false;
            continue;
        }
        std::optional<Bytes> bytes = ReadWhole(entry.path());
        if (!bytes || !writer.Add(name, std::move(*bytes))) return false;
    }
    return true;
}

// The entry's path below the target, or none when the name would lead outside it.
std::optional<fs::path> PathBelow(const fs::path& target, const std::string& entryName) {
    fs::path relative(entryName);
    // Joining a rooted path would replace the target instead of extending it, so such names are
    // refused before the join.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
    // Any ".." part refuses the name, even where the path would stay inside, as in "a/../b.txt".
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    return target / relative;
}

// An entry the zip library cannot read anyway (its opening would fail and, for methods it
// does not know, leak what it had set up).
bool Readable(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0) return false;
    // A field of stat has meaning only when its valid bit is set. The 0 asks whether the method
    // can be read, not written.
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) return false;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(stat.encryption_method, 0))
        return false;
    return true;
}

bool CopyEntry(zip_t* archive, zip_uint64_t index, const fs::path& destination) {
    if (!Readable(archive, index)) return false;
    EntryPtr entry(zip_fopen_index(archive, index, 0));
    if (!entry) return false;
    std::error_code error;
    // Archives may list files without their folders, as those made by AddTree do, so the parents
    // are created here. An existing folder is no error.
    if (destination.has_parent_path()) fs::create_directories(destination.parent_path(), error);
    if (error) return false;
    std::ofstream file(destination, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    char buffer[ZipHelper::CopyBufferSize];
    for (;;) {
        // Zero marks the end of the entry and a negative count a read or decoding failure, which
        // leaves the part already written on disk.
        zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
        if (read < 0) return false;
        if (read == 0) break;
        file.write(buffer, static_cast<std::streamsize>(read));
        if (!file) return false;
    }
    // Closing before the test makes a failed final flush count as a failure.
    file.close();
    return static_cast<bool>(file);
}

bool ExtractAll(zip_t* archive, const fs::path& target) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return false;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const char* rawName = zip_get_name(archive, index, 0);
        if (!rawName) return false;
        std::string name(rawName);
        if (name.empty()) continue;
        std::optional<fs::path> destination = PathBelow(target, name);
        if (!destination) return false;
        // A trailing slash marks a folder entry, which has no content to copy.
        if (name.back() == '/') {
            std::error_code error;
            fs::create_directories(*destination, error);
            if (error) return false;
            continue;
        }
        if (!CopyEntry(archive, index, *destination)) return false;
    }
    return true;
}

}  // namespace

bool ZipHelper::Zip(const std::string& fileToZip, const std::string& zipedFile, const std::string& password) {
    std::error_code error;
    // A check that fails with an error reads as false, so a missing path falls through both tests.
    if (fs::is_directory(fileToZip, error)) return ZipDirectory(fileToZip, zipedFile, password);
    if (fs::is_regular_file(fileToZip, error)) return ZipFile(fileToZip, zipedFile, password);
    return false;
}

bool ZipHelper::ZipDirectory(const std::string& sourceFilePath, const std::string& destinationZipFilePath,
                             const std::string& password) {
    std::string source = sourceFilePath;
    if (source.empty() || source.back() != fs::path::preferred_separator) source += fs::path::preferred_separator;
    std::error_code error;
    if (!fs::is_directory(source, error)) return false;
    ArchiveWriter writer;
    if (!writer.Open(destinationZipFilePath, password)) return false;
    // Returning here destroys the writer, which discards the pending archive.
    if (!AddTree(writer, source, "")) return false;
    return writer.Close();
}

bool ZipHelper::ZipFile(const std::string& fileToZip, const std::string& zipedFile, const std::string& password) {
    std::error_code error;
    if (!fs::is_regular_file(fileToZip, error)) return false;
    // The source is read before the archive is opened, so an unreadable file ends the run without
    // touching the destination.
    std::optional<Bytes> bytes = ReadWhole(fileToZip);
    if (!bytes) return false;
    ArchiveWriter writer;
    if (!writer.Open(zipedFile, password)) return false;
    if (!writer.Add(fs::path(fileToZip).filename().string(), std::move(*bytes))) return false;
    return writer.Close();
}

bool ZipHelper::UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password) {
    std::error_code error;
    if (!fs::is_regular_file(fileToUnZip, error)) return false;
    // This comes before the archive is opened, so the folder exists even when the file turns out
    // not to be an archive.
    fs::create_directories(zipedFolder, error);
    if (error) return false;
    int openError = 0;
    ArchivePtr archive(zip_open(fileToUnZip.c_str(), ZIP_RDONLY, &openError));
    if (!archive) return false;
    // The library applies this default when CopyEntry opens an encrypted entry, so the password
    // need not be passed along.
    if (!password.empty() && zip_set_default_password(archive.get(), password.c_str()) != 0) return false;
    return ExtractAll(archive.get(), zipedFolder);
}
