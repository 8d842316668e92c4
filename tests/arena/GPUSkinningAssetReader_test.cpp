// The baked animation file reader over real files written in the baking tool's layout:
// a whole record comes back; truncated, trailing and corrupt files are refused with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "BakedAnimationFile.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningAssetReader.h"

namespace {

// The stream is a temporary that is destroyed at the end of its statement, so the bytes are
// flushed and the file is closed before the path goes back to a caller that opens it at once.
std::filesystem::path WriteFile(const kdvtest::TempDir& dir, const std::string& name,
                                const std::vector<std::uint8_t>& bytes) {
    const auto path = dir.path() / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Offset of the first clip's frame count: the writer's layout up to there.
std::size_t FirstClipOffset(const GPUSkinningAnimation& a) {
    // Works on a copy without clips, whose written form ends in the four-byte clip count. The size
    // less 4 is therefore where that count starts, and the same offset serves for the full record
    // because the clips come after it.
    GPUSkinningAnimation head = a;
    head.clips.clear();
    return bakedfile::Write(head).size() - 4;  // the clip count closes the head
}

// Overwrites four bytes with the lowest byte first, so 0xfffffff0 is stored as f0 ff ff ff. There
// is no bounds check: the caller must keep at + 3 inside the vector.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BakedAssetReader, AWrittenFileReadsBackWhole) {
    kdvtest::TempDir dir;
    const GPUSkinningAnimation soldier = bakedfile::Soldier();
    // Starts with text in it so that the later comparison with an empty string proves a successful
    // read clears the message.
    std::string error = "unset";
    auto anim = GPUSkinningAssetReader::ReadFile(WriteFile(dir, "soldier.bytes", bakedfile::Write(soldier)), &error);
    ASSERT_NE(anim, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(anim->guid, "soldier-0001");
    EXPECT_EQ(anim->name, "Soldier");
    EXPECT_EQ(anim->textureWidth, 8);
    EXPECT_FLOAT_EQ(anim->sphereRadius, 1.5f);
    EXPECT_EQ(anim->lodDistances, (std::vector<float>{10, 30}));
    ASSERT_EQ(anim->bones.size(), 3u);
    EXPECT_EQ(anim->bones[1].guid, "g-hand");
    EXPECT_TRUE(anim->bones[1].isExposed);
    EXPECT_FALSE(anim->bones[0].isExposed);
    EXPECT_EQ(anim->bones[0].childrenBonesIndices, (std::vector<int>{1, 2}));
    EXPECT_EQ(anim->bones[0].parentBoneIndex, -1);
    // Matrices are compared exactly, without a tolerance, because floats written and read as raw
    // values must come back bit for bit.
    EXPECT_EQ(anim->bones[1].bindpose, soldier.bones[1].bindpose);
    ASSERT_EQ(anim->clips.size(), 2u);
    const GPUSkinningClip& walk = anim->clips[0];
    EXPECT_EQ(walk.name, "walk");
    EXPECT_EQ(walk.wrapMode, GPUSkinningWrapMode::Loop);
    EXPECT_TRUE(walk.rootMotionEnabled);
    ASSERT_EQ(walk.events.size(), 1u);
    EXPECT_EQ(walk.events[0].frameIndex, 2);
    EXPECT_EQ(walk.events[0].eventId, 7);
    ASSERT_EQ(walk.frames.size(), 4u);
    EXPECT_EQ(walk.frames[3].matrices[2], soldier.clips[0].frames[3].matrices[2]);
    EXPECT_FLOAT_EQ(walk.frames[3].rootMotionDeltaPositionL, 0.1f);
    EXPECT_EQ(anim->clips[1].wrapMode, GPUSkinningWrapMode::Once);
    EXPECT_EQ(anim->clips[1].pixelSegmentation, 36);
    EXPECT_EQ(anim->FindClip("attack")->frames.size(), 2u);
}

// Cuts the record at each possible length, from no bytes at all to one short of whole, so a cut
// inside any field or between two fields is covered. The opposite fault, a single byte too many,
// must be refused as well.
TEST(BakedAssetReader, EveryTruncationIsRefusedAndSoAreTrailingBytes) {
    const std::vector<std::uint8_t> whole = bakedfile::Write(bakedfile::Soldier());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        // Declared inside the loop so that a message left from a shorter cut cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_EQ(GPUSkinningAssetReader::Read(std::span(whole.data(), n), &error), nullptr) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    std::string error;
    EXPECT_EQ(GPUSkinningAssetReader::Read(longer, &error), nullptr);
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

TEST(BakedAssetReader, CorruptRecordsAreRefusedWithTheirReason) {
    using Edit = std::function<void(GPUSkinningAnimation&)>;
    // An edit damages one value of a good record, and reason is a fragment the message must
    // contain. Matching the fragment shows that the intended check refused the record and not some
    // other one.
    struct Case {
        const char* what;
        Edit edit;
        const char* reason;
    };
    // The sample has three bones, so index 3 is the first one out of range. A parent of -1 marks a
    // root and is valid, while a child of -1 is not. Dropping one walk frame leaves three where
    // the unchanged length and rate call for four. The length 1e30f is finite, so it gets past the
    // non-finite check and has to be caught by the limit on the frame count.
    const Case cases[] = {
        {"parent out of range", [](GPUSkinningAnimation& a) { a.bones[1].parentBoneIndex = 3; }, "parent index"},
        {"child out of range", [](GPUSkinningAnimation& a) { a.bones[0].childrenBonesIndices = {-1}; }, "child index"},
        {"root bone out of range", [](GPUSkinningAnimation& a) { a.rootBoneIndex = 3; }, "root bone"},
        {"frames unlike length and rate", [](GPUSkinningAnimation& a) { a.clips[0].frames.pop_back(); }, "frames"},
        {"zero rate", [](GPUSkinningAnimation& a) { a.clips[1].fps = 0; }, "rate"},
        {"pixels past the texture", [](GPUSkinningAnimation& a) { a.clips[1].pixelSegmentation = 50; }, "do not fit"},
        {"negative texture", [](GPUSkinningAnimation& a) { a.textureHeight = -8; }, "texture size"},
        {"non-finite matrix", [](GPUSkinningAnimation& a) { a.clips[0].frames[1].matrices[0][3][0] = NAN; },
         "non-finite"},
        {"non-finite length", [](GPUSkinningAnimation& a) { a.clips[0].length = INFINITY; }, "non-finite"},
        {"huge frame count", [](GPUSkinningAnimation& a) { a.clips[0].length = 1e30f; }, "more than"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case keeps one edit from hiding behind another. The damaged
        // record still goes through the writer, so its layout is sound and just the value is
        // wrong.
        GPUSkinningAnimation a = bakedfile::Soldier();
        c.edit(a);
        std::string error;
        EXPECT_EQ(GPUSkinningAssetReader::Read(bakedfile::Write(a), &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// These cases patch the written bytes directly, because wrong headers and oversized counts cannot
// be expressed by editing the animation and writing it again.
TEST(BakedAssetReader, BadHeadersAndCountsBeyondTheFileAreRefusedBeforeAllocating) {
    std::vector<std::uint8_t> bytes = bakedfile::Write(bakedfile::Soldier());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> edit;
        const char* reason;
    };
    const std::size_t clipCountAt = FirstClipOffset(bakedfile::Soldier());
    // The version sits at byte 8 and the guid length at byte 12. A length of 0xfffffff0 added to
    // the 16 bytes before the text makes exactly 2^32, which would wrap to 0 in 32-bit arithmetic
    // and look as if it fitted. The clip count 0x7fffffff is still positive as a signed int, so a
    // test for negative counts would not stop it. The flag offset adds up to 89, and the value 2
    // is neither true nor false.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a baked animation file"},
        {"version", [](auto& b) { PutU32(b, 8, 2); }, "unsupported version"},
        {"guid length", [](auto& b) { PutU32(b, 12, 0xfffffff0u); }, "exceeds the file"},
        {"clip count", [clipCountAt](auto& b) { PutU32(b, clipCountAt, 0x7fffffffu); }, "exceeds the file"},
        // Header, guid, name, root, texture size, radius, two distances, bone count, "Hips", "g-hips":
        // the first bone's exposed flag.
        {"flag", [](auto& b) { b[12 + (4 + 12) + (4 + 7) + 4 + 8 + 4 + (4 + 8) + 4 + (4 + 4) + (4 + 6)] = 2; }, "flag"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = bytes;
        c.edit(bad);
        std::string error;
        EXPECT_EQ(GPUSkinningAssetReader::Read(bad, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(BakedAssetReader, MissingFilesAndAnEmptyModelAreHandled) {
    kdvtest::TempDir dir;
    std::string error;
    EXPECT_EQ(GPUSkinningAssetReader::ReadFile(dir.path() / "none.bytes", &error), nullptr);
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;

    // A model without bones or clips is still a complete record with a header and zero counts, so
    // it reads back. That sets it apart from input of zero bytes, which the truncation test
    // expects to be refused.
    GPUSkinningAnimation empty;
    empty.guid = "empty";
    auto anim = GPUSkinningAssetReader::Read(bakedfile::Write(empty), &error);
    ASSERT_NE(anim, nullptr) << error;
    EXPECT_TRUE(anim->bones.empty());
    EXPECT_TRUE(anim->clips.empty());
}

}  // namespace
