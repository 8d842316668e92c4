/*
 * Checks that a bundle entry is read whole when its declared size is true and refused when that
 * size is impossible. The helpers write a real zip with libzip and can then overwrite the sizes in
 * its headers, which libzip itself would not write wrongly. Each archive is written to a temporary
 * folder, opened through BundleArchive and read by entry name. Both stored and deflated entries
 * are covered.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <cstring>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "platform/bundles/BundleArchive.h"

namespace fs = std::filesystem;
using platform::bundles::BundleArchive;

namespace {

// A one-entry zip written by libzip, stored or deflated.
void WriteZip(const fs::path& file, const std::string& entry, const std::string& bytes, bool deflate) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // The last argument leaves the buffer with the caller. libzip reads it only in zip_close, so
    // bytes has to live until then.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    ASSERT_EQ(zip_close(z), 0);
}

std::string ReadAllBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the lowest byte first, as zip headers require: 0xFFFFFFF0 becomes F0 FF FF FF.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Rewrites the sizes the local and central headers declare (both, so the archive stays consistent).
void DeclareSizes(const fs::path& file, uint32_t compressed, uint32_t uncompressed) {
    std::string bytes = ReadAllBytes(file);
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // In a local header the compressed size is at offset 18 and the uncompressed size at 22. The
    // central header has them two bytes further on, at 20 and 24.
    PutU32(bytes, 18, compressed);
    PutU32(bytes, 22, uncompressed);
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    PutU32(bytes, central + 20, compressed);
    PutU32(bytes, central + 24, uncompressed);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives numbers separated by spaces, cut to the exact size: Counting(5) is "0 1 2". The text
// compresses well, yet a lost or shifted part would show.
std::string Counting(size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i) text += std::to_string(i) + ' ';
    text.resize(size);
    return text;
}

}  // namespace

TEST(BundleArchive, AnEntryDeclaringMoreThanItsBundleCanHoldFailsWithoutTheAllocation) {
    kdvtest::TempDir dir;
    struct Case {
        const char* name;
        bool deflate;
    };
    // The stored bytes keep their real length (libzip refuses an archive claiming more at open).
    const Case cases[] = {{"deflated, 4 GiB declared", true}, {"stored, 4 GiB declared", false}};
    for (const auto& c : cases) {
        const fs::path file = dir.path() / "evil.bundle";
        WriteZip(file, "a.bytes", std::string(200, 'x'), c.deflate);
        {
            // The untouched archive has to open first, so that a later refusal can only come from
            // the changed sizes.
            std::unique_ptr<BundleArchive> probe(BundleArchive::Open(file, 0, nullptr));
            ASSERT_TRUE(probe) << c.name;
        }
        const std::string original = ReadAllBytes(file);
        uint32_t compressed = 0;
        std::memcpy(&compressed, original.data() + 18, 4);  // little-endian host
        // The compressed size is written back unchanged and only the uncompressed one is raised.
        // The value stays below 0xFFFFFFFF, which in a zip refers to a separate 64-bit size.
        DeclareSizes(file, compressed, 0xFFFFFFF0u);
        std::string error;
        auto archive = BundleArchive::Open(file, 0, &error);
        // Opening still succeeds, as both headers agree; the refusal belongs to Read, where the
        // entry's size matters.
        ASSERT_TRUE(archive) << c.name << ": " << error;
        EXPECT_FALSE(archive->Read("a.bytes", &error)) << c.name;
        EXPECT_NE(error.find("entry larger than its bundle allows: a.bytes"), std::string::npos)
            << c.name << ": " << error;
    }
}

TEST(BundleArchive, StoredAndWellCompressedEntriesReadWhole) {
    kdvtest::TempDir dir;
    const std::string text = Counting(300 * 1024);
    for (bool deflate : {false, true}) {
        const fs::path file = dir.path() / (deflate ? "d.bundle" : "s.bundle");
        WriteZip(file, "t.txt", text, deflate);
        std::string error;
        auto archive = BundleArchive::Open(file, 0, &error);
        ASSERT_TRUE(archive) << error;
        const auto read = archive->Read("t.txt", &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, text);
        if (deflate) {
            // Without this check the deflated case could pass on an entry that was in fact stored.
            EXPECT_LT(fs::file_size(file), text.size() / 2) << "the entry is really compressed";
        }
    }
}
