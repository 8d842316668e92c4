/*
 * Packs small folder trees and files with ZipHelper, then reads the archives back through libzip
 * directly, so packing is not judged by the unpacking code under test. The fixture gives each test
 * a temporary folder with two known files and a fixed clock, which makes entry times predictable.
 * Unpacking tests compare the extracted files with the source tree. Failure tests expect a false
 * result and also look at what was or was not left on disk.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/ZipHelper.h"
#include "platform/engine/WallClock.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, so a missing file shows up as a mismatch
    // against the expected text, not as an exception.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct Entry {
    std::string data;
    zip_uint16_t method = 0;
    zip_uint16_t encryption = 0;
    time_t mtime = 0;
};

// Every entry of an archive, read back with the zip library.
std::map<std::string, Entry> ReadArchive(const fs::path& path, const char* password = nullptr) {
    int error = 0;
    // ZIP_CHECKCONS adds consistency checks on opening, so an archive with contradictory headers
    // gives null here. The deleter is zip_discard, which closes without writing anything back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error),
                                                           &zip_discard);
    EXPECT_NE(archive, nullptr) << "zip error " << error;
    std::map<std::string, Entry> entries;
    // ASSERT macros need a function returning void, so the failure is recorded by EXPECT above and
    // the function leaves by hand with an empty map.
    if (!archive) return entries;
    // Has to come before the entries are opened, since libzip uses the default password at that
    // point.
    if (password) zip_set_default_password(archive.get(), password);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive.get(), i, 0, &stat);
        Entry entry;
        entry.method = stat.comp_method;
        entry.encryption = stat.encryption_method;
        entry.mtime = stat.mtime;
        // stat.size is the uncompressed size, so the read below fills the string in place and must
        // return exactly that many bytes; an error returns -1 and fails the comparison.
        entry.data.resize(stat.size);
        zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
        EXPECT_NE(file, nullptr) << stat.name;
        if (file) {
            EXPECT_EQ(zip_fread(file, entry.data.data(), entry.data.size()), static_cast<zip_int64_t>(stat.size));
            zip_fclose(file);
        }
        // The map orders entries by name, so expected name lists are written sorted, whatever the
        // order in the archive. Two entries of the same name would show as one.
        entries[stat.name] = entry;
    }
    return entries;
}

std::vector<std::string> Names(const std::map<std::string, Entry>& entries) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) names.push_back(name);
    return names;
}

class ZipHelperTest : public ::testing::Test {
protected:
    kdvtest::TempDir dir;
    // Members are initialised in declaration order, so dir has to stay above tree.
    fs::path tree = dir.path() / "tree";
    void SetUp() override {
        WriteText(tree / "a.txt", "alpha");
        // 10003 bytes of mostly one letter compress well, and the different tail makes a cut-off
        // copy visible.
        WriteText(tree / "sub" / "b.txt", std::string(10000, 'b') + "end");
        platform::engine::WallClock::SetSourceForTests([] {
            platform::engine::WallClock::LocalTime t;
            t.year = 2024, t.month = 5, t.day = 17, t.hours = 13, t.minutes = 45, t.seconds = 30;
            return t;
        });
    }
    // The clock source is set through a static call and would otherwise carry over into later
    // tests.
    void TearDown() override { platform::engine::WallClock::SetSourceForTests({}); }
};

}  // namespace

TEST_F(ZipHelperTest, ZipDirectoryNamesEntriesByRelativePathAndDeflates) {
    fs::path archive = dir.path() / "tree.zip";
    ASSERT_TRUE(ZipHelper::ZipDirectory(tree.string(), archive.string()));
    auto entries = ReadArchive(archive);
    // Names are relative to the packed folder, so "tree" itself does not appear, and sub-folders
    // are joined with a forward slash.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
    EXPECT_EQ(entries["a.txt"].data, "alpha");
    EXPECT_EQ(entries["sub/b.txt"].data, ReadText(tree / "sub" / "b.txt"));
    EXPECT_EQ(entries["sub/b.txt"].method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries["a.txt"].encryption, ZIP_EM_NONE);
    // The entry time is the local time of packing.
    std::tm local{};
    time_t stamp = entries["a.txt"].mtime;
    // The fake clock gave local time, so the stamp is turned back into local fields; comparing raw
    // seconds would tie the test to one time zone.
    localtime_r(&stamp, &local);
    EXPECT_EQ(local.tm_year + 1900, 2024);
    EXPECT_EQ(local.tm_mon + 1, 5);
    EXPECT_EQ(local.tm_mday, 17);
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 45);
}

TEST_F(ZipHelperTest, ZipOfAFileUsesTheFileNameAloneAndOverwritesAnOldArchive) {
    fs::path archive = dir.path() / "one.zip";
    // The destination already holds text that is no archive, so packing has to replace the file
    // and cannot append to it.
    WriteText(archive, "not an archive at all");
    ASSERT_TRUE(ZipHelper::Zip((tree / "sub" / "b.txt").string(), archive.string()));
    auto entries = ReadArchive(archive);
    EXPECT_EQ(Names(entries), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(entries["b.txt"].method, ZIP_CM_DEFLATE);
}

TEST_F(ZipHelperTest, ZipDispatchesADirectoryAndRefusesWhatDoesNotExist) {
    fs::path archive = dir.path() / "out.zip";
    EXPECT_FALSE(ZipHelper::Zip((dir.path() / "nothing").string(), archive.string()));
    EXPECT_FALSE(ZipHelper::ZipFile((dir.path() / "nothing").string(), archive.string()));
    EXPECT_FALSE(ZipHelper::ZipDirectory((dir.path() / "nothing").string(), archive.string()));
    // The three refused calls must not leave an archive behind either.
    EXPECT_FALSE(fs::exists(archive));
    // The trailing slash must not change the entry names.
    ASSERT_TRUE(ZipHelper::Zip(tree.string() + "/", archive.string()));
    EXPECT_EQ(Names(ReadArchive(archive)), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
}

TEST_F(ZipHelperTest, AnEmptyDirectoryGivesAnEmptyArchive) {
    fs::create_directories(dir.path() / "empty");
    fs::path archive = dir.path() / "empty.zip";
    ASSERT_TRUE(ZipHelper::ZipDirectory((dir.path() / "empty").string(), archive.string()));
    // An empty map alone would not prove much, but ReadArchive also expects the open to succeed,
    // so a real archive file has to exist.
    EXPECT_TRUE(ReadArchive(archive).empty());
    fs::path out = dir.path() / "unpacked-empty";
    EXPECT_TRUE(ZipHelper::UnZip(archive.string(), out.string()));
    EXPECT_TRUE(fs::is_directory(out));
}

TEST_F(ZipHelperTest, UnZipCreatesTheTargetAndItsSubFolders) {
    fs::path archive = dir.path() / "tree.zip";
    ASSERT_TRUE(ZipHelper::ZipDirectory(tree.string(), archive.string()));
    // Neither "not" nor "yet" exists, so more than one folder level has to be created.
    fs::path out = dir.path() / "not" / "yet";
    ASSERT_TRUE(ZipHelper::UnZip(archive.string(), out.string()));
    EXPECT_EQ(ReadText(out / "a.txt"), "alpha");
    EXPECT_TRUE(fs::is_directory(out / "sub"));
    EXPECT_EQ(ReadText(out / "sub" / "b.txt"), ReadText(tree / "sub" / "b.txt"));
}

TEST_F(ZipHelperTest, PasswordEncryptsAndAWrongOneFails) {
    fs::path archive = dir.path() / "secret.zip";
    ASSERT_TRUE(ZipHelper::ZipDirectory(tree.string(), archive.string(), "s3cret"));
    auto entries = ReadArchive(archive, "s3cret");
    EXPECT_EQ(entries["a.txt"].encryption, ZIP_EM_AES_256);
    EXPECT_EQ(entries["a.txt"].data, "alpha");

    EXPECT_FALSE(ZipHelper::UnZip(archive.string(), (dir.path() / "wrong").string(), "guess"));
    EXPECT_FALSE(fs::exists(dir.path() / "wrong" / "a.txt"));
    // Leaving the password out of an encrypted archive must fail just as a wrong one does.
    EXPECT_FALSE(ZipHelper::UnZip(archive.string(), (dir.path() / "none").string()));
    ASSERT_TRUE(ZipHelper::UnZip(archive.string(), (dir.path() / "right").string(), "s3cret"));
    EXPECT_EQ(ReadText(dir.path() / "right" / "sub" / "b.txt"), ReadText(tree / "sub" / "b.txt"));

    fs::path single = dir.path() / "single.zip";
    ASSERT_TRUE(ZipHelper::ZipFile((tree / "a.txt").string(), single.string(), "pw"));
    EXPECT_EQ(ReadArchive(single, "pw")["a.txt"].encryption, ZIP_EM_AES_256);
}

TEST_F(ZipHelperTest, MissingOrDamagedArchivesGiveFalse) {
    EXPECT_FALSE(ZipHelper::UnZip((dir.path() / "missing.zip").string(), (dir.path() / "out").string()));
    fs::path junk = dir.path() / "junk.zip";
    // The text starts with the signature of a local file header but has no central directory, so
    // checking the first bytes would not be enough to refuse it.
    WriteText(junk, "PK\x03\x04 this is not really an archive");
    EXPECT_FALSE(ZipHelper::UnZip(junk.string(), (dir.path() / "out").string()));

    // A damaged entry body fails the CRC check.
    fs::path archive = dir.path() / "tree.zip";
    WriteText(tree / "c.txt", std::string(4000, 'c'));
    ASSERT_TRUE(ZipHelper::ZipDirectory(tree.string(), archive.string()));
    std::string bytes = ReadText(archive);
    size_t body = bytes.find("a.txt") + 5;  // first local header's name, then its data
    // XOR with a non-zero value is sure to change the byte, and the archive keeps its length, so
    // the stored offsets still point to the right places.
    bytes[body + 1] ^= 0x55;
    WriteText(archive, bytes);
    EXPECT_FALSE(ZipHelper::UnZip(archive.string(), (dir.path() / "damaged").string()));
}

TEST_F(ZipHelperTest, EntriesNeverWriteOutsideTheTargetFolder) {
    // With the target at target/inner, the first two names both resolve to target/escape.txt. The
    // third is absolute, and joining it to a folder with the path operator would drop the folder
    // altogether.
    for (const char* name : {"../escape.txt", "sub/../../escape.txt", "/tmp/abs-escape.txt"}) {
        fs::path archive = dir.path() / "evil.zip";
        int error = 0;
        // ZIP_TRUNCATE drops the entries of the archive from the previous round, which has the
        // same file name.
        zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(za, nullptr);
        // zip_source_buffer does not copy the bytes, and libzip reads them as late as zip_close,
        // so they must live until then. Static storage ensures that.
        static const char kOk[] = "fine";
        static const char kBad[] = "bad";
        // The lengths 4 and 3 leave out the terminating zero of each literal.
        zip_file_add(za, "ok.txt", zip_source_buffer(za, kOk, 4, 0), 0);
        zip_file_add(za, name, zip_source_buffer(za, kBad, 3, 0), 0);
        ASSERT_EQ(zip_close(za), 0);

        fs::path out = dir.path() / "target" / "inner";
        EXPECT_FALSE(ZipHelper::UnZip(archive.string(), out.string())) << name;
        EXPECT_EQ(ReadText(out / "ok.txt"), "fine");  // written before the refused entry
        EXPECT_FALSE(fs::exists(dir.path() / "target" / "escape.txt")) << name;
        EXPECT_FALSE(fs::exists(dir.path() / "escape.txt")) << name;
        // Without this, ok.txt from one round would still be there to satisfy the check in the
        // next.
        fs::remove_all(dir.path() / "target");
    }
}

TEST_F(ZipHelperTest, AnUnwritableDestinationGivesFalse) {
    // Packing does not create missing parent folders for the archive, unlike unpacking, which
    // creates its target.
    EXPECT_FALSE(ZipHelper::ZipDirectory(tree.string(), (dir.path() / "no" / "such" / "x.zip").string()));
    EXPECT_FALSE(ZipHelper::ZipFile((tree / "a.txt").string(), (dir.path() / "no" / "such" / "x.zip").string()));
}
