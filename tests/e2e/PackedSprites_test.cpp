// Pictures the build description names as sprites, packed by the packer: the sample's fallback
// and placeholder pictures reach the client as sprites; a damaged one stops the build.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "assets/AssetManager.h"
#include "assets/SpriteAtlasExtention.h"
#include "platform/bundles/PackageManifest.h"
#include "platform/engine/io/FileText.h"
#include "ui/assets/UIAssetLoader_Image.h"

using namespace kdvtest;
using platform::bundles::AssetKind;
using platform::bundles::PackageManifest;

namespace {

// An empty result means either that no manifest was written or that its text did not parse; the
// parser's reason is dropped. Callers therefore assert on the result before they use it.
std::optional<PackageManifest> ManifestOf(const fs::path& out, const std::string& version = "1.0.0") {
    const auto text = platform::engine::ReadFileText(out / "server" / PackageManifest::ManifestFileName("P1", version));
    if (!text) return std::nullopt;
    std::string why;
    return PackageManifest::Parse(*text, &why);
}

// Returns the shell's status, where 0 is success. Other values depend on the platform, so the
// tests compare with 0 only. The quotes keep paths with spaces whole, and KDV_SETTINGS is set for
// this one command alone.
int Pack(const fs::path& source, const fs::path& out) {
    const std::string command = "KDV_SETTINGS='" + (BuildDir() / "settings.json").string() + "' '" +
                                (BuildDir() / "apps" / "packer" / "kdv-packer").string() + "' '" + source.string() +
                                "' '" + out.string() + "' > /dev/null 2>&1";
    return std::system(command.c_str());
}

}  // namespace

TEST(PackedSprites, TheSamplesFallbackAndPlaceholderArePackedAsSprites) {
    // Reads the output of the sample build, which must exist before this test runs; nothing is
    // packed here.
    const auto manifest = ManifestOf(BuildDir() / "sample-out");
    ASSERT_TRUE(manifest);
    for (const char* name : {"UI_Sprite/icon_null.png", "UI_Sprite/temporary.jpg"}) {
        const auto* asset = manifest->FindAsset(name);
        ASSERT_NE(asset, nullptr) << name;
        EXPECT_EQ(asset->kind, AssetKind::Sprite) << name;
    }
}

TEST(PackedSprites, TheStartedClientShowsTheFallbackAndKnowsThePlaceholder) {
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(0));
    client.Start();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted));
    auto placeholder = KDV::Asset::AssetManager::UI_Sprite().GetSync("UI_Sprite/temporary.jpg");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->width, 64);
    EXPECT_EQ(placeholder->height, 48);
    EXPECT_NE(KDV::Asset::UIAssetLoader_Image::GetTemporaryHashCode(), -1) << "the placeholder is found";
    // No atlas and an empty name still give a picture, 32 wide, unlike the 64 by 48 placeholder.
    // The log count below covers this lookup and the placeholder's.
    auto* fallback = KDV::Asset::SpriteAtlasExtention::GetSprite_Ex(nullptr, "");
    ASSERT_NE(fallback, nullptr) << "an empty name gives the fallback picture";
    EXPECT_EQ(fallback->width, 32);
    EXPECT_EQ(client.Count("加载资源失败"), 0u);
}

TEST(PackedSprites, OnlyPicturesUnderASpritePrefixBecomeSpritesAndADamagedOneStopsTheBuild) {
    TempDir dir;
    const fs::path source = dir.path() / "source";
    fs::create_directories(source);
    const fs::path sample = SourceDir() / "sample" / "package" / "UI_Sprite";
    fs::create_directories(source / "Art");
    fs::create_directories(source / "Icons");
    fs::copy_file(sample / "icon_null.png", source / "Icons" / "a.png");
    fs::copy_file(sample / "temporary.jpg", source / "Icons" / "b.jpg");
    // The same picture as Icons/a.png, so only its folder can explain why it is packed as Raw and
    // not as Sprite.
    fs::copy_file(sample / "icon_null.png", source / "Art" / "raw.png");
    WriteText(source / "Icons" / "notes.txt", "not a picture");
    // The bundle takes in both folders but the sprite prefix names only Icons/, so one manifest
    // shows both outcomes. notes.txt shows that the prefix alone does not make a sprite: a text
    // file under it stays Text.
    WriteText(source / "build.json",
              R"({"package": "P1", "version": "2.0.0", "sprites": ["Icons/"],
                  "bundles": [{"name": "art", "include": ["Art/", "Icons/"]}]})");
    ASSERT_EQ(Pack(source, dir.path() / "out"), 0);
    const auto manifest = ManifestOf(dir.path() / "out", "2.0.0");
    ASSERT_TRUE(manifest);
    const struct {
        const char* name;
        AssetKind kind;
    } cases[] = {{"Icons/a.png", AssetKind::Sprite},
                 {"Icons/b.jpg", AssetKind::Sprite},
                 {"Icons/notes.txt", AssetKind::Text},
                 {"Art/raw.png", AssetKind::Raw}};
    for (const auto& c : cases) {
        const auto* asset = manifest->FindAsset(c.name);
        ASSERT_NE(asset, nullptr) << c.name;
        EXPECT_EQ(asset->kind, c.kind) << c.name;
    }

    const auto png = platform::engine::ReadFileText(sample / "icon_null.png");
    ASSERT_TRUE(png);
    // Half of the file's bytes still begin like a PNG but cannot be decoded to the end. The build
    // goes to a new folder, out2, so a manifest from the good build above cannot be mistaken for
    // one written by this build.
    WriteText(source / "Icons" / "a.png", png->substr(0, png->size() / 2));  // cut short
    EXPECT_NE(Pack(source, dir.path() / "out2"), 0) << "a sprite picture that does not decode";
    EXPECT_FALSE(fs::exists(dir.path() / "out2" / "server" / PackageManifest::ManifestFileName("P1", "2.0.0")));
}
