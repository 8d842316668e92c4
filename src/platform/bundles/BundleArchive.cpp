/*
 * Opens a zip archive that sits at an offset inside a file and reads its entries through libzip,
 * read-only. Open checks the file and the offset first and hands out an object only once libzip
 * has accepted the archive, so the other methods rely on a valid handle, which the object owns
 * until its destructor. Read takes the sizes written in the archive as claims and bounds them by
 * the archive's real length, which Open passes along.
 */
#include "platform/bundles/BundleArchive.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include <zip.h>

namespace platform::bundles {

namespace {
// The archive must begin right at the offset: a local entry header or, for an empty
// archive, the end record. A wrong offset thus fails before libzip guesses around it.
bool StartsWithArchive(const std::filesystem::path& file, uint64_t offset) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(offset));
    char magic[4] = {};
    if (!in.read(magic, 4)) return false;
    return std::memcmp(magic, "PK\x03\x04", 4) == 0 || std::memcmp(magic, "PK\x05\x06", 4) == 0;
}

// Deflate never expands more than about 1032 to 1.
constexpr uint64_t kMaxCompressionRatio = 1032;
constexpr uint64_t kReadChunk = 1 << 20;

std::string ZipErrorText(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}
}  // namespace

std::unique_ptr<BundleArchive> BundleArchive::Open(const std::filesystem::path& file, uint64_t offset,
                                                   std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        if (error) *error = "bundle file missing: " + file.filename().string();
        return nullptr;
    }
    if (offset >= size || !StartsWithArchive(file, offset)) {
        if (error) *error = "no bundle archive at offset " + std::to_string(offset) + " of " + file.filename().string();
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // Limits the source to the rest of the file: 1000 bytes with offset 100 give 900. The check
    // above rules out an offset past the end, where the subtraction would wrap.
    zip_source_t* src = zip_source_file_create(file.c_str(), offset, static_cast<zip_int64_t>(size - offset), &zerr);
    if (!src) {
        if (error) *error = std::string("bundle unreadable: ") + zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!archive) {
        if (error)
            *error = "bundle archive damaged: " + std::string(zip_error_strerror(&zerr)) + " (" +
                     file.filename().string() + ")";
        // A failed open leaves the source with the caller; after a success the archive owns it.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return std::unique_ptr<BundleArchive>(new BundleArchive(archive, size - offset));
}

BundleArchive::~BundleArchive() {
    if (archive_) zip_discard(archive_);
}

bool BundleArchive::Has(const std::string& entry) const { return zip_name_locate(archive_, entry.c_str(), 0) >= 0; }

std::optional<std::string> BundleArchive::Read(const std::string& entry, std::string* error) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive_, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        if (error) *error = "entry missing in bundle: " + entry;
        return std::nullopt;
    }
    // The compressed size is only declared too, so the archive's length caps it. An unknown method
    // counts as compressed and gets the wider limit. With 100 stored bytes, a compressed entry may
    // declare up to 103200 bytes, an uncompressed one 100.
    const uint64_t stored =
        (st.valid & ZIP_STAT_COMP_SIZE) ? std::min<uint64_t>(st.comp_size, archiveBytes_) : archiveBytes_;
    const bool compressed = !(st.valid & ZIP_STAT_COMP_METHOD) || st.comp_method != ZIP_CM_STORE;
    const uint64_t limit = compressed ? stored * kMaxCompressionRatio : stored;
    if (st.size > limit) {
        if (error)
            *error = "entry larger than its bundle allows: " + entry + " declares " + std::to_string(st.size) +
                     " bytes, at most " + std::to_string(limit);
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen(archive_, entry.c_str(), 0);
    if (!f) {
        if (error) *error = "entry unreadable: " + entry + " (" + ZipErrorText(zip_get_error(archive_)->zip_err) + ")";
        return std::nullopt;
    }
    std::string bytes;
    // An uncompressed entry has passed the limit above, so its full size can be reserved; a
    // compressed one gets at most 1 MiB up front.
    bytes.reserve(static_cast<size_t>(std::min(st.size, compressed ? kReadChunk : st.size)));
    bool damaged = false;
    // zip_fread may give less than asked, so the string shrinks back to what came and the loop
    // asks again; a negative result counts as no bytes. An empty entry skips the loop and returns
    // an empty string, not nullopt.
    while (bytes.size() < st.size) {
        const size_t have = bytes.size();
        const uint64_t want = std::min<uint64_t>(kReadChunk, st.size - have);
        bytes.resize(have + static_cast<size_t>(want));
        const zip_int64_t got = zip_fread(f, bytes.data() + have, want);
        bytes.resize(have + static_cast<size_t>(std::max<zip_int64_t>(got, 0)));
        if (got <= 0) {
            damaged = true;
            break;
        }
    }
    zip_fclose(f);
    if (damaged || bytes.size() != st.size) {
        if (error) *error = "entry damaged: " + entry;
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> BundleArchive::EntryNames() const {
    std::vector<std::string> out;
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    // Entries for which libzip gives no name are left out, so the list can be shorter than n.
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) out.emplace_back(name);
    return out;
}

}  // namespace platform::bundles
