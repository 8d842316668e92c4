/*
 * Checks pixel results of scaling, cutting out and JPEG coding on small generated pictures,
 * without engine fixture or files. Most pictures are gradients or two-colour halves, so a shifted,
 * flipped or wrongly clamped sample shows up as a different colour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "net/avatar/AvatarTextureUtils.h"
#include "net/avatar/CustomAvatarManager.h"
#include "platform/engine/io/JpegCodec.h"

using platform::engine::Color;
using platform::engine::JpegCodec;
using platform::engine::Texture2D;
using platform::engine::TextureFormat;

namespace {

// Every pixel distinct: red follows x, green follows y.
Texture2D Gradient(int w, int h, TextureFormat format = TextureFormat::RGBA32) {
    Texture2D t(w, h, format);
    // Dividing by w - 1 makes the last column exactly 1. Width and height must therefore be at
    // least 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, Color{x / float(w - 1), y / float(h - 1), 0.25f, 1});
    return t;
}

void ExpectNear(const Color& a, const Color& b, float tolerance) {
    EXPECT_NEAR(a.r, b.r, tolerance);
    EXPECT_NEAR(a.g, b.g, tolerance);
    EXPECT_NEAR(a.b, b.b, tolerance);
    EXPECT_NEAR(a.a, b.a, tolerance);
}

}  // namespace

TEST(AvatarTextureUtils, ScaleKeepsFormatAndSamplesBilinearly) {
    Texture2D source = Gradient(512, 512, TextureFormat::RGB24);
    // Fractional sizes are cut down, not rounded: 128.9 gives 128.
    auto scaled = AvatarTextureUtils::ScaleTexture(source, 128.9f, 128.2f);
    ASSERT_EQ(scaled->width(), 128);
    ASSERT_EQ(scaled->height(), 128);
    EXPECT_EQ(scaled->format(), TextureFormat::RGB24);
    EXPECT_FALSE(scaled->mipChain());
    // One Apply after the pixels are set, not one per pixel.
    EXPECT_EQ(scaled->applyCount(), 1);
    EXPECT_EQ(scaled->GetPixel(0, 0), source.GetPixelBilinear(0, 0));
    // Column x samples at x / width, so column 64 of 128 reads at 0.5.
    EXPECT_EQ(scaled->GetPixel(64, 32), source.GetPixelBilinear(64 / 128.f, 32 / 128.f));
    // The sample at (0.5, 0.5) mixes the two middle texels of the gradient.
    EXPECT_NEAR(scaled->GetPixel(64, 64).r, 0.5f, 1e-3f);
    // A width of 0.5 is cut down to 0, which leaves no picture to make and is refused with an
    // exception.
    EXPECT_THROW(AvatarTextureUtils::ScaleTexture(source, 0.5f, 10), std::invalid_argument);
}

TEST(CustomAvatarManager, CutOutCopiesTheRegionAndRepeatsTheFarEdges) {
    Texture2D source = Gradient(128, 128);
    auto cut = CustomAvatarManager::ScaleTextureCutOut(source, 10, 20, 64, 64);
    ASSERT_EQ(cut->width(), 64);
    ASSERT_EQ(cut->height(), 64);
    EXPECT_EQ(cut->format(), TextureFormat::RGBA32);
    EXPECT_TRUE(cut->mipChain());
    EXPECT_EQ(cut->anisoLevel(), 2);
    EXPECT_EQ(cut->applyCount(), 1);
    // Steps of 7 and 9 sample the region sparsely but still reach different rows and columns.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 9)
            ASSERT_EQ(cut->GetPixel(x, y), source.GetPixel(x + 10, y + 20)) << x << "," << y;

    // Here a fractional width rounds up, 40.2 to 41, unlike in ScaleTexture.
    auto beyond = CustomAvatarManager::ScaleTextureCutOut(source, 100, 120, 40.2f, 10);
    ASSERT_EQ(beyond->width(), 41);
    // 100 + 40 and 120 + 9 both pass the last index 127 and are clamped to it.
    EXPECT_EQ(beyond->GetPixel(40, 9), source.GetPixel(127, 127));
    // 100 + 27 and 120 + 7 land exactly on 127, the last position read without clamping.
    EXPECT_EQ(beyond->GetPixel(27, 7), source.GetPixel(127, 127));
    // Positions before the start read the first column and row.
    auto before = CustomAvatarManager::ScaleTextureCutOut(source, -5, -5, 8, 8);
    EXPECT_EQ(before->GetPixel(0, 0), source.GetPixel(0, 0));
    // -5 + 7 = 2, so the offset still counts and only negative positions are clamped to 0.
    EXPECT_EQ(before->GetPixel(7, 7), source.GetPixel(2, 2));
}

TEST(JpegCodec, RoundTripKeepsSizeOrientationAndColours) {
    Texture2D source(32, 16, TextureFormat::RGB24);
    // Red fills the lower half, so a codec that flipped the rows would return blue at y = 2.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) source.SetPixel(x, y, y < 8 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    const auto bytes = JpegCodec::Encode(source);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    std::string error;
    auto decoded = JpegCodec::Decode(bytes, &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->width(), 32);
    EXPECT_EQ(decoded->height(), 16);
    ExpectNear(decoded->GetPixel(5, 2), Color{1, 0, 0, 1}, 0.08f);  // bottom stays bottom
    ExpectNear(decoded->GetPixel(5, 13), Color{0, 0, 1, 1}, 0.08f);
}

TEST(JpegCodec, BadBytesAreRefused) {
    const auto good = JpegCodec::Encode(Gradient(40, 40));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from the previous case cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(JpegCodec::Decode(c.bytes, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(CustomAvatarManager, TextureDataOfOnePixelIsTheJpegFile) {
    Texture2D one(1, 1);
    auto data = CustomAvatarManager::GetTextureData(one);
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data[0], 255);
    EXPECT_EQ(data[1], 216);
    // Equal bytes mean that the data is the encoder's output at its default quality, with nothing
    // added around it.
    EXPECT_EQ(data, JpegCodec::Encode(one));
}
