/*
 * Tests how avatar files are downloaded, cached, decoded, confined to the data folder and saved,
 * and how picks and permissions are handled. A local HTTP server supplies good and damaged
 * pictures, and the downloads run as engine routines, so a test starts one and pumps the engine
 * until the callback has filled a Result. Picks and album saves are instead finished by hand
 * through the gallery and camera singletons, which are reset before each test together with the
 * manager.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PumpUntil.h"
#include "TestSupport.h"
#include "net/avatar/AvatarNativeCall.h"
#include "net/avatar/CustomAvatarManager.h"
#include "platform/device/NativeCamera.h"
#include "platform/device/NativeGallery.h"
#include "platform/engine/io/JpegCodec.h"
#include "platform/engine/io/PngEncoder.h"

namespace fs = std::filesystem;
using platform::device::NativeCamera;
using platform::device::NativeGallery;
using platform::engine::Color;
using platform::engine::JpegCodec;
using platform::engine::Texture2D;
using platform::engine::Texture2DPtr;

namespace {

Texture2D Solid(int w, int h, Color c) {
    Texture2D t(w, h, platform::engine::TextureFormat::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, c);
    return t;
}

std::string JpegOf(const Texture2D& t) {
    auto bytes = JpegCodec::Encode(t);
    return {bytes.begin(), bytes.end()};
}

std::string PngOf(int w, int h, std::array<uint8_t, 3> rgb) {
    // The encoder takes tightly packed pixels, three bytes each with no padding between rows.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    auto bytes = platform::engine::PngEncoder::EncodeRgb24(w, h, pixels);
    return {bytes.begin(), bytes.end()};
}

// HTTP server on the loopback interface that lives as long as the object. The pictures are built
// in memory, so the tests need no fixture files or outside network.
struct AvatarServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Counted on a server thread and read by the test thread, hence atomic. Requests for /red.jpg
    // alone are counted.
    std::atomic<int> hits = 0;
    AvatarServer() {
        const std::string red = JpegOf(Solid(20, 10, Color{1, 0, 0, 1}));
        // The handler holds its own copy of the bytes, since the local string is gone once the
        // constructor returns.
        server.Get("/red.jpg", [this, red](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(red, "image/jpeg");
        });
        const auto greenPng = PngOf(20, 10, {0, 255, 0});
        server.Get("/green.png", [greenPng](const httplib::Request&, httplib::Response& res) {
            res.set_content(greenPng, "image/png");
        });
        // Very wide but one pixel high: the picture is valid and small in bytes, so it can only be
        // refused for its dimensions.
        const auto hugePng = PngOf(5000, 1, {0, 0, 255});
        server.Get("/huge.png", [hugePng](const httplib::Request&, httplib::Response& res) {
            res.set_content(hugePng, "image/png");
        });
        // Forty bytes cover the 8-byte signature and the 25-byte header chunk plus 7 bytes of the
        // next chunk. The size is therefore readable while the pixel data is missing.
        const auto cutPng = PngOf(20, 10, {0, 255, 0}).substr(0, 40);
        server.Get("/cut.png",
                   [cutPng](const httplib::Request&, httplib::Response& res) { res.set_content(cutPng, "image/png"); });
        server.Get("/broken.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a picture", "image/jpeg");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        // The system picks a free port, so test runs side by side do not collide. Binding happens
        // here, before the thread starts, so that port is known to Url at once.
        port = server.bind_to_any_port("127.0.0.1");
        // Listening blocks, so it gets its own thread. The constructor then waits until the server
        // runs, which keeps a test from sending a request too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AvatarServer() {
        // Stop makes the listening call return; joining first would wait forever.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// What a callback delivered. The called flag separates a reported failure from a callback that has
// not run yet.
struct Result {
    bool called = false;
    bool ok = false;
    std::string path;
    Texture2DPtr texture;
};

class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomAvatarManager::ResetForTests();
        NativeGallery::Instance().Reset();
        NativeCamera::Instance().Reset();
        manager = CustomAvatarManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { CustomAvatarManager::ResetForTests(); }

    fs::path Data() const { return fs::path(fx.engine->application().persistentDataPath); }
    // Builds a callback that fills r by reference, so r must outlive the request. Overwriting the
    // whole struct drops values from an earlier call.
    CustomAvatarManager::AvatarCallback Into(Result& r) {
        return [&r](bool ok, const std::string& path, Texture2DPtr tex) { r = {true, ok, path, std::move(tex)}; };
    }
    void Fetch(const std::string& path, const std::string& url, Result& r) {
        // Cleared first, because a called flag left from the previous fetch would end the wait at
        // once.
        r = {};
        manager->GetAvatarSprite(path, url, Into(r));
        // Downloads advance only while the engine is pumped. A request that never calls back fails
        // after ten seconds instead of hanging.
        ASSERT_TRUE(kdvtest::PumpUntil(
            fx, [&] { return r.called; }, 10.0));
    }

    kdvtest::EngineFixture fx;
    CustomAvatarManager* manager = nullptr;
};

}  // namespace

TEST_F(AvatarTest, DownloadStoresTheFileThenLoadsItFromDisk) {
    AvatarServer server;
    manager->SettimedOut(5);
    Result r;
    Fetch("avatars/new/p1.jpg", server.Url("/red.jpg"), r);
    ASSERT_TRUE(r.ok);
    // The callback gets the path as it was passed in, not the absolute one the file was written
    // to.
    EXPECT_EQ(r.path, "avatars/new/p1.jpg");
    ASSERT_NE(r.texture, nullptr);
    EXPECT_EQ(r.texture->width(), 20);
    ASSERT_TRUE(fs::is_regular_file(Data() / "avatars/new/p1.jpg"));
    EXPECT_EQ(server.hits, 1);

    // The file from the first fetch is now on disk, so the server's counter has to stay at 1.
    Fetch("avatars/new/p1.jpg", server.Url("/red.jpg"), r);  // cache hit: no second download
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(r.texture->height(), 10);
    EXPECT_NEAR(r.texture->GetPixel(3, 3).r, 1.0f, 0.05f);
}

// The server sends PNG bytes for a path ending in .jpg, so the format must be recognised from the
// content.
TEST_F(AvatarTest, APngAvatarIsAcceptedAndStoredAsJpeg) {
    AvatarServer server;
    manager->SettimedOut(5);
    Result r;
    Fetch("avatars/p.png.jpg", server.Url("/green.png"), r);
    ASSERT_TRUE(r.ok) << "a valid PNG picture";
    ASSERT_NE(r.texture, nullptr);
    EXPECT_EQ(r.texture->width(), 20);
    EXPECT_EQ(r.texture->height(), 10);
    // The tight tolerance holds because this texture comes from the lossless PNG, not from the
    // stored JPEG.
    EXPECT_NEAR(r.texture->GetPixel(4, 4).g, 1.0f, 0.01f);
    const auto stored = manager->GetFileData("avatars/p.png.jpg");
    ASSERT_GE(stored.size(), 2u);
    // 0xff 0xd8 is the marker that opens a JPEG stream.
    EXPECT_EQ(stored[0], 0xff);
    EXPECT_EQ(stored[1], 0xd8) << "kept as the avatar file format";

    Fetch("avatars/p.png.jpg", server.Url("/green.png"), r);  // read back from disk
    ASSERT_TRUE(r.ok);
    // This time the pixels went through JPEG, so a larger deviation is allowed.
    EXPECT_NEAR(r.texture->GetPixel(4, 4).g, 1.0f, 0.05f);
}

TEST_F(AvatarTest, APngThatIsTooLargeOrCutIsRefusedAndLeavesNoFile) {
    AvatarServer server;
    const fs::path file = Data() / "a/p4.jpg";
    for (const char* route : {"/huge.png", "/cut.png"}) {
        fs::create_directories(file.parent_path());
        // An old file is planted before the download, so its absence afterwards shows that a
        // failure removes what was there and does not merely skip writing.
        std::ofstream(file, std::ios::binary) << "stale";
        Result r;
        // Called directly because GetAvatarSprite would find the planted file and read it from
        // disk instead of downloading.
        manager->StartRoutine(manager->LoadTextureFromUrl(server.Url(route), "a/p4.jpg", Into(r)));
        ASSERT_TRUE(kdvtest::PumpUntil(
            fx, [&] { return r.called; }, 10.0))
            << route;
        EXPECT_FALSE(r.ok) << route;
        EXPECT_FALSE(fs::exists(file)) << route;
    }
}

TEST_F(AvatarTest, FailedDownloadsLeaveNoFileAndCallBackFalse) {
    AvatarServer server;
    Result r;
    // One good download first creates the folder and shows that the path itself works, so the
    // failures below come from the addresses.
    Fetch("a/p2.jpg", server.Url("/red.jpg"), r);
    ASSERT_TRUE(r.ok);
    // The file goes (say, a stale avatar), the next download fails: nothing may stay behind.
    const fs::path file = Data() / "a/p2.jpg";
    struct Case {
        const char* name;
        std::string url;
    };
    // The cases fail at different stages: an error status, a body that cannot be decoded, a
    // refused connection, and addresses that are not HTTP at all.
    const Case cases[] = {
        {"missing", server.Url("/missing.jpg")},
        {"not an image", server.Url("/broken.jpg")},
        {"no server", "http://127.0.0.1:1/x.jpg"},
        {"not a web address", "file:///etc/hostname"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << "stale";
        // Reset for each case, so neither the good download nor the case before it can satisfy the
        // wait.
        r = {};
        manager->StartRoutine(manager->LoadTextureFromUrl(c.url, "a/p2.jpg", Into(r)));
        ASSERT_TRUE(kdvtest::PumpUntil(
            fx, [&] { return r.called; }, 10.0))
            << c.name;
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.texture, nullptr) << c.name;
        EXPECT_FALSE(fs::exists(file)) << c.name;
    }
    EXPECT_TRUE(fx.log.Contains("下载头像资源失败: "));
}

TEST_F(AvatarTest, GetAvatarSpriteCreatesTheFolderFirst) {
    Result r;
    manager->GetAvatarSprite("deep/er/p3.jpg", "http://127.0.0.1:1/none.jpg", Into(r));
    // Checked before any pumping: the folder is made during the call itself and stays even though
    // the download fails.
    EXPECT_TRUE(fs::is_directory(Data() / "deep/er"));
    ASSERT_TRUE(kdvtest::PumpUntil(
        fx, [&] { return r.called; }, 10.0));
    EXPECT_FALSE(r.ok);
}

TEST_F(AvatarTest, DamagedLocalFileCallsBackFalse) {
    fs::create_directories(Data() / "b");
    std::ofstream(Data() / "b/bad.jpg", std::ios::binary) << "garbage";
    Result r;
    // The file exists, so it is read from disk. Its damage is reported to the caller as a failure,
    // with a log line of its own for local files.
    Fetch("b/bad.jpg", "http://127.0.0.1:1/none.jpg", r);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(fx.log.Contains("从本地加载头像资源失败: "));
}

TEST_F(AvatarTest, PathsOutsideTheDataFolderAreRefused) {
    const fs::path outside = fx.dir.path() / "outside";
    fs::create_directories(outside);
    // A link inside the data folder that leads out of it. Comparing path text would accept
    // link/x.jpg, so the check has to follow links.
    fs::create_symlink(outside, Data() / "link");
    // Covers climbing out directly and from within a subfolder, absolute paths elsewhere, the link
    // and the empty path.
    const std::string refused[] = {
        "../escape.jpg", "a/../../escape.jpg", (outside / "x.jpg").string(), "link/x.jpg", "", "/etc/passwd"};
    Texture2D tex = Solid(4, 4, Color{0, 1, 0, 1});
    manager->SetavatarSize(2);
    for (const std::string& p : refused) {
        EXPECT_FALSE(manager->ResolveAvatarPath(p).has_value()) << p;
        EXPECT_FALSE(manager->CheckPath(p)) << p;
        // The writing functions throw on such a path, while the reading ones below answer with
        // empty data or a false callback.
        EXPECT_THROW(manager->SaveInFile(p, tex), std::invalid_argument) << p;
        EXPECT_THROW(manager->CompressFile(p, std::make_shared<Texture2D>(tex)), std::invalid_argument) << p;
        EXPECT_TRUE(manager->GetFileData(p).empty()) << p;
        Result r;
        manager->GetAvatarSprite(p, "http://127.0.0.1:1/x.jpg", Into(r));
        // No pumping takes place here, so the callback must run before GetAvatarSprite returns.
        EXPECT_TRUE(r.called && !r.ok) << p;
    }
    // Nothing was written through the link either, although several calls were given a picture to
    // store.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(fx.dir.path() / "escape.jpg"));
    // Inside, absolute or relative, is fine.
    EXPECT_TRUE(manager->ResolveAvatarPath((Data() / "ok/x.jpg").string()).has_value());
    EXPECT_TRUE(manager->ResolveAvatarPath("ok/./x.jpg").has_value());
}

TEST_F(AvatarTest, CompressAndSaveWriteJpegFilesAndFileDataReadsThem) {
    manager->SetavatarSize(16);
    // 64x32 becomes 16x16: the picture is stretched to the avatar size, not cropped or fitted. The
    // scaled texture is returned and also written to the file.
    auto scaled = manager->CompressFile("c/one.jpg", std::make_shared<Texture2D>(Solid(64, 32, Color{0, 0, 1, 1})));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width(), 16);
    EXPECT_EQ(scaled->height(), 16);
    const auto data = manager->GetFileData("c/one.jpg");
    ASSERT_FALSE(data.empty());
    auto back = JpegCodec::Decode(data, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 16);
    EXPECT_NEAR(back->GetPixel(8, 8).b, 1.0f, 0.05f);

    // SaveInFile keeps the picture's own size, so the height of 7 proves both that the old file
    // was replaced and that no scaling took place.
    manager->SaveInFile("c/one.jpg", Solid(5, 7, Color{1, 1, 1, 1}));  // replaces the file
    back = JpegCodec::Decode(manager->GetFileData("c/one.jpg"), nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->height(), 7);
    EXPECT_TRUE(manager->IsFileExists("c/one.jpg"));
    EXPECT_FALSE(manager->IsFileExists("c/two.jpg"));
}

// The crop itself runs in AvatarCrop_test, with the cropper's template in a package.
TEST_F(AvatarTest, PickedPictureWithoutTheCroppersTemplateEndsWithAnErrorAndNoEvent) {
    const fs::path picked = fx.dir.path() / "picked.jpg";
    {
        const auto bytes = JpegCodec::Encode(Solid(2048, 1024, Color{0, 1, 0, 1}));
        std::ofstream(picked, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    manager->SetavatarSize(100);
    std::vector<Texture2DPtr> selected;
    manager->RegisterEvent(
        [&](const std::string&, std::any arg) { selected.push_back(std::any_cast<Texture2DPtr>(arg)); });
    manager->SelectFromAlbum();
    EXPECT_EQ(NativeGallery::Instance().lastMime, "image/*");
    NativeGallery::Instance().CompletePick("");  // cancelled: nothing
    // The log is checked between the two picks to show that a cancelled one does not even try to
    // load the template.
    EXPECT_FALSE(fx.log.Contains("the image cropper cannot be loaded"));
    manager->SelectFromAlbum();
    NativeGallery::Instance().CompletePick(picked.string());
    EXPECT_TRUE(fx.log.Contains("the image cropper cannot be loaded: UI_Item/ImageCropper.prefab"));

    manager->SelectFromCamera();
    EXPECT_TRUE(NativeCamera::Instance().lastSaveAsJPEG);
    // The path names a file that does not exist, so there is no picture to crop and no event may
    // follow.
    NativeCamera::Instance().CompletePicture((fx.dir.path() / "gone.jpg").string());  // unreadable: nothing
    EXPECT_TRUE(selected.empty());
}

TEST_F(AvatarTest, RefusedPermissionLogsAndOpensTheSettings) {
    NativeGallery::Instance().permission = NativeGallery::Permission::Denied;
    // ShouldAsk is treated like a refusal here: without a granted permission the camera is not
    // opened.
    NativeCamera::Instance().permission = NativeGallery::Permission::ShouldAsk;
    bool called = false;
    AvatarNativeCall::OpenPhoto([&](Texture2DPtr) { called = true; }, false);
    EXPECT_TRUE(fx.log.Contains("当前没有相册访问权限，请在设置中打开"));
    EXPECT_EQ(NativeGallery::Instance().settingsOpened, 1);
    AvatarNativeCall::OpenCamera([&](const std::string&) { called = true; }, true);
    EXPECT_TRUE(fx.log.Contains("当前没有相机访问权限，请在设置中打开"));
    // The count is kept on the gallery for the camera too, so it rises from 1 to 2.
    EXPECT_EQ(NativeGallery::Instance().settingsOpened, 2);
    NativeGallery::Instance().canOpenSettings = false;
    // Starts as true, so the false checked below can only come from the callback.
    bool saved = true;
    AvatarNativeCall::SavePhoto(
        {1, 2, 3}, [&](bool ok) { saved = ok; }, false);
    EXPECT_FALSE(saved);
    // When the settings cannot be opened, the save still reports failure but the count stays at 2.
    EXPECT_EQ(NativeGallery::Instance().settingsOpened, 2);
    EXPECT_FALSE(called);
}

TEST_F(AvatarTest, SavePhotoReportsThePluginsAnswer) {
    std::vector<bool> answers;
    AvatarNativeCall::SavePhoto(
        {9, 8, 7}, [&](bool ok) { answers.push_back(ok); }, false);
    EXPECT_EQ(NativeGallery::Instance().lastAlbum, fx.engine->application().productName);
    const std::string& name = NativeGallery::Instance().lastFileName;
    // Guards the substr below: with four characters or fewer there would be no digits in front of
    // the extension.
    ASSERT_GT(name.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
    // The number is too large for a 32-bit integer, which is why stoll is used.
    EXPECT_GT(std::stoll(name.substr(0, name.size() - 4)), 130000000000000000LL);  // after 2012
    NativeGallery::Instance().CompleteSave(true, "ok");
    EXPECT_TRUE(fx.log.Contains("保存图片成功 ! ok"));
    AvatarNativeCall::SavePhoto(
        {1}, [&](bool ok) { answers.push_back(ok); }, false);
    NativeGallery::Instance().CompleteSave(false, "disk full");
    EXPECT_TRUE(fx.log.Contains("保存图片失败 : disk full"));
    // One answer per save, in order: a failed save is reported as false and not left without a
    // callback.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}
