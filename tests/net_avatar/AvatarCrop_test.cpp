// Avatar picks cut to a square in the image-cropping interface, whose template comes from a
// real package of interface items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "TestSupport.h"
#include "assets/AssetManager.h"
#include "assets/process/BundleDecryptionServices.h"
#include "net/avatar/AvatarCropper.h"
#include "net/avatar/CustomAvatarManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/device/ImageCropper.h"
#include "platform/device/NativeCamera.h"
#include "platform/device/NativeGallery.h"
#include "platform/engine/io/JpegCodec.h"
#include "platform/engine/scene/SceneObject.h"

namespace fs = std::filesystem;
using platform::device::ImageCropper;
using platform::device::NativeCamera;
using platform::device::NativeGallery;
using platform::engine::Color;
using platform::engine::Texture2D;
using platform::engine::Texture2DPtr;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Folder with the packed cropper template, laid out as the build writes it. When the build
// directory is reported as ".", it is derived from the running binary, which sits two folders
// deep: /b/x/y/test leads to /b after three parent steps.
fs::path PackedCropper() {
    fs::path build = kdvtest::BuildDir();
    if (build == ".") build = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    return build / "fixtures" / "AV1";
}

// Left half red, right half green.
Texture2DPtr Halves(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h, platform::engine::TextureFormat::RGB24);
    // The split sits at w / 2, so a crop centred on the picture has the colour border in its own
    // middle.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, x < w / 2 ? kRed : kGreen);
    return t;
}

void WriteJpeg(const fs::path& file, const Texture2D& t) {
    // Quality 95 keeps the colour loss small enough for the tolerance of ExpectColor.
    const auto bytes = platform::engine::JpegCodec::Encode(t, 95);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Compares red, green and blue but not alpha. The default tolerance absorbs JPEG loss and
// resampling; tests on uncompressed pixels pass a tighter one.
void ExpectColor(const Color& got, const Color& want, float tolerance = 0.08f) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// Sets up an offline bundle package holding the cropper's template, a picture to pick and a
// manager whose events are collected in selected. Picks are completed by hand through the gallery
// and camera singletons, so a test decides when the user's answer arrives.
class AvatarCropTest : public ::testing::Test {
protected:
    AvatarCropTest() {
        // These singletons outlive a test, so leftovers of an earlier one are dropped before the
        // package and the manager are set up.
        KDV::Asset::AssetManager::ResetForTests();
        CustomAvatarManager::ResetForTests();
        NativeGallery::Instance().Reset();
        NativeCamera::Instance().Reset();
        // Registered before the template is loaded, since the prefab can only get its ImageCropper
        // component if the type is known by then.
        ImageCropper::RegisterComponentType();
        const fs::path buildin = fx.engine->application().streamingAssetsPath;
        // The package reads its built-in files from the streaming assets folder, so they must be
        // copied there before Initialize runs.
        fs::copy(PackedCropper() / "buildin", buildin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::bundles::BundleSystem::Initialize();
        package = platform::bundles::BundleSystem::CreatePackage("AV1");
        platform::bundles::BundleSystem::SetDefaultPackage(package);
        platform::bundles::InitializeParameters p;
        p.playMode = platform::bundles::EPlayMode::OfflinePlayMode;
        p.buildinRoot = buildin.string();
        p.sandboxRoot = (fs::path(fx.engine->application().persistentDataPath) / "Bundles" / "AV1").string();
        p.decryptionServices = std::make_shared<KDV::Asset::BundleDecryptionServices>();
        std::string error;
        // A constructor cannot use the fatal ASSERT macros, which return from the function, so a
        // failed setup is reported by throwing.
        if (!package->Initialize(p, &error)) throw std::runtime_error(error);

        // 2048 by 1024 is larger than the 1024 limit and not square, so both the downscaling and
        // the centred selection are exercised.
        WriteJpeg(picture, *Halves(2048, 1024));
        manager = CustomAvatarManager::Instance();
        manager->SetavatarSize(100);
        // The handler captures this, which is why the destructor resets the manager while the
        // fixture's members still exist.
        manager->RegisterEvent([this](const std::string& name, std::any arg) {
            EXPECT_EQ(name, CustomAvatarManager::SelectedAvatarImage);
            selected.push_back(std::any_cast<Texture2DPtr>(arg));
        });
    }
    ~AvatarCropTest() override {
        CustomAvatarManager::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }

    // Picks the picture from the album; the cropper that shows it.
    ImageCropper* PickFromAlbum() {
        // The album request has to come first: CompletePick answers the request that is pending.
        manager->SelectFromAlbum();
        NativeGallery::Instance().CompletePick(picture.string());
        return AvatarCropper::Instance();
    }

    // Must stay the first member: picture is initialised from its temporary folder, and it is
    // destroyed last, after the things that use its paths.
    kdvtest::EngineFixture fx;
    std::shared_ptr<platform::bundles::ResourcePackage> package;
    fs::path picture = fx.dir.path() / "picked.jpg";
    CustomAvatarManager* manager = nullptr;
    std::vector<Texture2DPtr> selected;
};

}  // namespace

TEST_F(AvatarCropTest, ConfirmedCropArrivesAsASquareAvatarAndThePickedPictureIsReleased) {
    ImageCropper* cropper = PickFromAlbum();
    ASSERT_NE(cropper, nullptr);
    ASSERT_TRUE(cropper->IsOpen());
    EXPECT_TRUE(selected.empty()) << "nothing before the user confirms";
    // The picked picture fits 1024 pixels; the square selection is centred on it.
    ASSERT_EQ(cropper->image()->width(), 1024);
    // 2048x1024 shrinks to 1024x512. The largest square is 512 wide, and (1024 - 512) / 2 = 256
    // centres it.
    EXPECT_EQ(cropper->selection(), (platform::engine::Rect{256, 0, 512, 512}));
    // A weak reference lets the test see whether the texture is freed; a shared one would keep it
    // alive.
    std::weak_ptr<Texture2D> pickedTexture = cropper->image();

    cropper->Crop();
    ASSERT_EQ(selected.size(), 1u);
    const Texture2DPtr& avatar = selected[0];
    EXPECT_EQ(avatar->width(), 100);
    EXPECT_EQ(avatar->height(), 100);
    // The selection spans x 256 to 768 and the colours meet at 512, its middle. Scaled to 100
    // pixels the border falls at 50, so 10 is red and 90 is green.
    ExpectColor(avatar->GetPixel(10, 50), kRed);
    ExpectColor(avatar->GetPixel(90, 50), kGreen);
    EXPECT_FALSE(cropper->IsOpen());
    EXPECT_TRUE(pickedTexture.expired()) << "the picked texture is not kept";
}

TEST_F(AvatarCropTest, CancelSendsNothingAndEveryCropReusesTheOneCropper) {
    ImageCropper* first = PickFromAlbum();
    ASSERT_NE(first, nullptr);
    std::weak_ptr<Texture2D> pickedTexture = first->image();
    // Cancel releases the picked texture just as a finished crop does, but raises no event.
    first->Cancel();
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(pickedTexture.expired());

    manager->SelectFromCamera();
    NativeCamera::Instance().CompletePicture(picture.string());
    ImageCropper* second = AvatarCropper::Instance();
    EXPECT_EQ(second, first) << "one shared cropper";
    ASSERT_TRUE(second->IsOpen()) << "camera pictures are cropped too";
    // A failed crop must be as silent as a cancelled one: no avatar event follows.
    second->SetSelection({0, 0, 0, 0});  // an empty selection fails the crop
    second->Crop();
    EXPECT_TRUE(selected.empty());
}

TEST_F(AvatarCropTest, RefusedOrCancelledPicksShowNoCropper) {
    manager->SelectFromAlbum();
    // An empty path is how the gallery reports that the user picked nothing.
    NativeGallery::Instance().CompletePick("");
    NativeCamera::Instance().permission = NativeGallery::Permission::Denied;
    manager->SelectFromCamera();
    // Even a picture completed after the refusal must not open the cropper or raise an event.
    NativeCamera::Instance().CompletePicture(picture.string());
    EXPECT_TRUE(fx.log.Contains("当前没有相机访问权限，请在设置中打开"));
    EXPECT_EQ(KDV::Asset::AssetManager::UI_Item().GetAssets().count(AvatarCropper::kTemplateAsset), 0u)
        << "the cropper's template is loaded for a picked picture only";
    EXPECT_TRUE(selected.empty());
}

TEST_F(AvatarCropTest, TheManagersSettingsAskForASquareOnATransparentBackgroundLeftReadable) {
    const ImageCropper::Settings& s = manager->cropperSetting;
    EXPECT_FALSE(s.ovalSelection);
    EXPECT_FALSE(s.markTextureNonReadable);
    EXPECT_TRUE(s.autoZoomEnabled);
    EXPECT_EQ(s.imageBackground, (Color{0, 0, 0, 0}));
    // Equal minimum and maximum ratios of 1 leave the user no shape other than a square.
    EXPECT_FLOAT_EQ(s.selectionMinAspectRatio, 1.0f);
    EXPECT_FLOAT_EQ(s.selectionMaxAspectRatio, 1.0f);
    ImageCropper* cropper = PickFromAlbum();
    ASSERT_NE(cropper, nullptr);
    EXPECT_EQ(cropper->settings().imageBackground, s.imageBackground) << "shown with the manager's settings";
}

// Drives the cropper directly, without manager or package, on a 40x20 picture that is red for x
// below 20 and green from there on.
TEST(ImageCropperStandIn, SelectionsOutsideTheImageOrTheOvalGetTheBackground) {
    kdvtest::EngineFixture fx;
    auto* cropper = platform::engine::SceneObject::Create("cropper")->AddComponent<ImageCropper>();
    auto image = Halves(40, 20);
    struct Case {
        const char* name;
        bool oval;
        platform::engine::Rect selection;
        int probeX, probeY;
        Color expected;
    };
    // Probe positions count from the selection's corner. In the third case x is 30 + 15 = 45, past
    // the width of 40, so the background shows. The oval in a 20x20 selection is a circle around
    // (10, 10), which leaves out the corner (0, 0).
    const Case cases[] = {
        {"left half copied", false, {0, 0, 20, 20}, 10, 10, kRed},
        {"right half copied", false, {20, 0, 20, 20}, 10, 10, kGreen},
        {"beyond the right edge", false, {30, 0, 20, 20}, 15, 10, kBlue},
        {"oval corner", true, {0, 0, 20, 20}, 0, 0, kBlue},
        {"oval centre", true, {0, 0, 20, 20}, 10, 10, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageCropper::Settings settings;
        settings.ovalSelection = c.oval;
        settings.imageBackground = kBlue;
        Texture2DPtr result;
        bool ok = false;
        ASSERT_TRUE(cropper->Show(
            image, [&](bool r, Texture2DPtr, Texture2DPtr cropped) { ok = r, result = cropped; }, settings));
        // A second Show while the first is open is turned down and must not disturb it: the crop
        // below still reaches the first callback.
        EXPECT_FALSE(cropper->Show(image, nullptr)) << "one crop at a time";
        cropper->SetSelection(c.selection);
        cropper->Crop();
        ASSERT_TRUE(ok);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->width(), 20);
        // No JPEG step lies between source and result, so the colours must match almost exactly.
        ExpectColor(result->GetPixel(c.probeX, c.probeY), c.expected, 0.01f);
    }
    // The last crop has closed the cropper, so this refusal comes from the null image and not from
    // one still open.
    EXPECT_FALSE(cropper->Show(nullptr, nullptr)) << "nothing to crop";
}
