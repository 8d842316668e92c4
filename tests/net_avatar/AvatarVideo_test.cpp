// The gallery and camera bridge's video picks and saves, several-image picks and image saves
// from textures and files, against the plug-in stand-ins and real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "net/avatar/AvatarNativeCall.h"
#include "platform/device/NativeCamera.h"
#include "platform/device/NativeGallery.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/io/JpegCodec.h"

namespace fs = std::filesystem;
using platform::device::NativeCamera;
using platform::device::NativeGallery;
using platform::engine::Texture2D;
using platform::engine::Texture2DPtr;

namespace {

// Both texts must match the bridge's log lines exactly, because the tests find a refusal by
// searching the log for them.
constexpr const char* kGalleryRefused = "当前没有相册访问权限，请在设置中打开";
constexpr const char* kCameraRefused = "当前没有相机访问权限，请在设置中打开";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// bridge can read the file straight away. Binary mode keeps the bytes from being rewritten as line
// ends on platforms that do so.
void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// The number before the extension, as a file-time number (100 ns since 1601).
void ExpectFileTimeName(const std::string& name, const std::string& extension) {
    // A name shorter than its extension would make the subtraction below wrap around. The ASSERT
    // leaves just this helper; the calling test goes on.
    ASSERT_GT(name.size(), extension.size());
    EXPECT_EQ(name.substr(name.size() - extension.size()), extension);
    const std::string number = name.substr(0, name.size() - extension.size());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << name;
    // The floor lies in December 2012, so a count of milliseconds since 1970 (about 1.8e12 in
    // 2026) falls far below it.
    EXPECT_GT(std::stoll(number), 130000000000000000LL);
}

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        NativeGallery::Instance().Reset();
        NativeCamera::Instance().Reset();
    }
    NativeGallery& gallery() { return NativeGallery::Instance(); }
    NativeCamera& camera() { return NativeCamera::Instance(); }
    fs::path File(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path file = fx.dir.path() / name;
        WriteFile(file, bytes);
        return file;
    }
    kdvtest::EngineFixture fx;
};

}  // namespace

TEST_F(BridgeTest, VideoPicksHandOverWhatWasPickedAndACancelCallsNothing) {
    std::vector<std::string> got;
    AvatarNativeCall::OpenVideo([&](const std::string& p) { got.push_back(p); }, false);
    EXPECT_EQ(gallery().lastMime, "video/*");
    // An empty path plays the cancel. It must leave got untouched, so that the second pick alone
    // shows up in it.
    gallery().CompletePick("");
    AvatarNativeCall::OpenVideo([&](const std::string& p) { got.push_back(p); }, false);
    gallery().CompletePick("/videos/a.mp4");
    EXPECT_EQ(got, (std::vector<std::string>{"/videos/a.mp4"}));

    std::vector<std::vector<std::string>> lists;
    const std::vector<std::string> empty, two{"/v/1.mp4", "/v/2.mp4"};
    // The answers are a null array, an empty one and one with two paths; just the last may reach
    // the callback, so lists ends with one entry. The cast gives the braced list a single element
    // type, which a bare nullptr beside two pointers would not.
    for (const std::vector<std::string>* answer :
         {static_cast<const std::vector<std::string>*>(nullptr), &empty, &two}) {
        AvatarNativeCall::OpenVideo([&](const std::vector<std::string>& paths) { lists.push_back(paths); }, true);
        EXPECT_EQ(gallery().lastMime, "video/*");
        gallery().CompletePicks(answer);
    }
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{two})) << "null and empty arrays end the pick";

    // Drops the gallery's path so that the check at the end sees camera answers alone.
    got.clear();
    AvatarNativeCall::OpenCameraVideo([&](const std::string& p) { got.push_back(p); }, false);
    EXPECT_EQ(camera().lastVideoQuality, NativeCamera::Quality::Default);
    EXPECT_EQ(camera().lastMaxDuration, 0);
    EXPECT_EQ(camera().lastMaxSizeBytes, 0);
    EXPECT_EQ(camera().lastCamera, NativeCamera::PreferredCamera::Default);
    camera().CompleteVideo("");
    AvatarNativeCall::OpenCameraVideo([&](const std::string& p) { got.push_back(p); }, false);
    camera().CompleteVideo("/dcim/rec.mp4");
    EXPECT_EQ(got, (std::vector<std::string>{"/dcim/rec.mp4"}));
}

TEST_F(BridgeTest, RefusedPicksWriteTheirMessageAndOpenTheSettingsOnlyThePathListPickStaysSilent) {
    gallery().permission = NativeGallery::Permission::Denied;
    // ShouldAsk is not a grant either: the bridge refuses it just as it refuses Denied.
    camera().permission = NativeGallery::Permission::ShouldAsk;
    int called = 0;
    AvatarNativeCall::OpenVideo([&](const std::string&) { ++called; }, false);
    EXPECT_EQ(fx.log.CountContaining(kGalleryRefused), 1u);
    AvatarNativeCall::OpenPhotos([&](const std::vector<Texture2DPtr>&) { ++called; }, true);
    EXPECT_EQ(fx.log.CountContaining(kGalleryRefused), 2u);
    AvatarNativeCall::OpenCameraVideo([&](const std::string&) { ++called; }, false);
    EXPECT_EQ(fx.log.CountContaining(kCameraRefused), 1u);
    EXPECT_EQ(gallery().settingsOpened, 3) << "the camera uses the gallery's settings step";

    AvatarNativeCall::OpenPhotos([&](const std::vector<std::string>&) { ++called; });
    EXPECT_EQ(gallery().settingsOpened, 4);
    EXPECT_EQ(fx.log.CountContaining(kGalleryRefused), 2u) << "no line for the path list pick";
    // Answers that arrive after the refusals must find no callback waiting. The camera's non-empty
    // path would be handed over if one were.
    gallery().CompletePicks(nullptr);
    camera().CompleteVideo("/x.mp4");
    EXPECT_EQ(called, 0);
}

TEST_F(BridgeTest, SeveralImagesLoadFullSizeWithMipmapsAndNullWhereAPathIsEmptyOrUnreadable) {
    // The picture is this wide so that any scaling down on load would show in the width.
    const Texture2D big(1500, 300, platform::engine::TextureFormat::RGB24);
    const fs::path good = File("big.jpg", platform::engine::JpegCodec::Encode(big));
    const fs::path broken = File("broken.jpg", Bytes("not a picture"));
    std::vector<Texture2DPtr> got;
    int calls = 0;
    AvatarNativeCall::OpenPhotos([&](const std::vector<Texture2DPtr>& textures) { got = textures, ++calls; }, false);
    EXPECT_EQ(gallery().lastMime, "image/*");
    // One readable file, one empty path, one file that is no JPEG and one that was never written.
    // The result keeps a slot for each in the same order, so got[i] belongs to paths[i].
    const std::vector<std::string> paths{good.string(), "", broken.string(), (fx.dir.path() / "gone.jpg").string()};
    gallery().CompletePicks(&paths);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 4u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->width(), 1500) << "no maximum size";
    EXPECT_TRUE(got[0]->mipChain());
    EXPECT_FALSE(got[1]);
    EXPECT_FALSE(got[2]);
    EXPECT_FALSE(got[3]);

    // An empty pick leaves calls at 1. The path list pick then gets the same four entries and
    // hands them on unloaded, so even the empty and unreadable ones come back unchanged.
    const std::vector<std::string> none;
    AvatarNativeCall::OpenPhotos([&](const std::vector<Texture2DPtr>&) { ++calls; }, false);
    gallery().CompletePicks(&none);
    std::vector<std::string> pathsGot;
    AvatarNativeCall::OpenPhotos([&](const std::vector<std::string>& p) { pathsGot = p; });
    gallery().CompletePicks(&paths);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pathsGot, paths);
}

TEST_F(BridgeTest, VideoSavesGoToTheProductAlbumUnderAFileTimeNameAndReportThePluginsAnswer) {
    const auto clip = Bytes("clip bytes");
    const fs::path movie = File("holiday.mov", clip);
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };

    // A string argument is taken as a path, whose content is read and saved; the byte vector
    // further down is itself the content.
    AvatarNativeCall::SaveVideo(movie.string(), record, false);
    EXPECT_EQ(gallery().lastAlbum, fx.engine->application().productName);
    EXPECT_NE(gallery().lastAlbum, fx.engine->application().identifier);
    EXPECT_EQ(gallery().lastSavedBytes, clip);
    ExpectFileTimeName(gallery().lastFileName, ".mov");
    gallery().CompleteSave(true, "ok");
    EXPECT_TRUE(fx.log.Contains("保存视频成功 ! ok"));

    // Raw bytes bring no extension, so the name ends in .mp4, whereas the file above kept its own
    // .mov.
    AvatarNativeCall::SaveVideo(Bytes("raw"), record, false);
    EXPECT_EQ(gallery().lastSavedBytes, Bytes("raw"));
    ExpectFileTimeName(gallery().lastFileName, ".mp4");
    gallery().CompleteSave(false, "no space");
    EXPECT_TRUE(fx.log.Contains("保存视频失败 : no space"));

    // A file that cannot be read fails the start of the save.
    AvatarNativeCall::SaveVideo((fx.dir.path() / "gone.mp4").string(), record, false);
    EXPECT_TRUE(fx.log.Contains("保存视频失败 : cannot read the media file"));

    gallery().permission = NativeGallery::Permission::Denied;
    AvatarNativeCall::SaveVideo((fx.dir.path() / "gone.mp4").string(), record, false);
    EXPECT_TRUE(fx.log.Contains(kGalleryRefused)) << "refusals of a save are always shown";
    EXPECT_EQ(fx.log.CountContaining("cannot read the media file"), 1u)
        << "the permission is asked before the file is read";
    gallery().CompleteSave(true, "late");  // nothing was pending
    // One answer for each save, in order: saved, no space, unreadable file, permission refused.
    // The late completion adds no fifth.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
}

TEST_F(BridgeTest, ImageSavesFromATextureOrAFileCarryThoseImagesAndFailCleanly) {
    // A single solid colour keeps the loss from JPEG coding small, so one pixel compared within
    // 0.05 is enough to recognise the picture.
    Texture2D red(8, 4, platform::engine::TextureFormat::RGB24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) red.SetPixel(x, y, {1, 0, 0, 1});
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };

    AvatarNativeCall::SavePhoto(red, record, false);
    std::string error;
    auto saved = platform::engine::JpegCodec::Decode(gallery().lastSavedBytes, &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->width(), 8);
    EXPECT_NEAR(saved->GetPixel(3, 2).r, 1.0f, 0.05f);
    ExpectFileTimeName(gallery().lastFileName, ".jpg");
    gallery().CompleteSave(true, "done");

    const auto jpeg = platform::engine::JpegCodec::Encode(red);
    const fs::path file = File("photo.jpg", jpeg);
    AvatarNativeCall::SavePhoto(file.string(), record, false);
    // The file's bytes must arrive unchanged; decoding and encoding them again could alter them.
    EXPECT_EQ(gallery().lastSavedBytes, jpeg);
    gallery().CompleteSave(true, "done");

    AvatarNativeCall::SavePhoto((fx.dir.path() / "gone.jpg").string(), record, false);
    EXPECT_TRUE(fx.log.Contains("保存图片失败 : cannot read the media file"));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(fx.log.CountContaining("保存图片成功 ! done"), 2u);
}

TEST_F(BridgeTest, TheFileTimeNameCountsInUtcWhateverTheLocalTimeSays) {
    using platform::engine::WallClock;
    WallClock::SetUtcSourceForTests([] { return WallClock::LocalTime{4, 5, 6, 7, 2026, 12, 26}; });
    WallClock::SetSourceForTests([] { return WallClock::LocalTime{13, 5, 6, 7, 2026, 12, 26}; });  // UTC+9
    // The expected name is 13442731506.007 seconds times 10,000,000. Counting from the local 13:05
    // would give a number 324000000000 steps, or nine hours, too high. Starting a save with a null
    // callback is allowed.
    AvatarNativeCall::SaveVideo(Bytes("raw"), nullptr, false);
    // The sources are set through static calls and would hold the clock still for later tests, so
    // both are emptied as soon as the name has been made.
    WallClock::SetUtcSourceForTests({});
    WallClock::SetSourceForTests({});
    // 2026-12-26T04:05:06.007Z in 100 ns steps since 1601-01-01 UTC.
    EXPECT_EQ(gallery().lastFileName, "134427315060070000.mp4");
}
