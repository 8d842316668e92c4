/*
 * Drives the loader and helper functions directly, with no cache in between. A load answers
 * through a callback with the name, the asset and a handle; the handle comes even when the asset
 * is null, and the receiver has to release it. Synchronous loads call back before they return,
 * while asynchronous and raw-file ones need frames. The remaining tests cover log switching, size
 * formatting and the configuration asset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AssetTestSupport.h"
#include "platform/bundles/Sprite.h"

namespace fs = std::filesystem;
using namespace KDV::Asset;
using platform::engine::LogType;
using platform::engine::TextAsset;

namespace {
class LoaderTest : public ::testing::Test, public kdvtest::AssetFixture {};
}  // namespace

// An empty name is an error in both forms, but the answers differ: the asynchronous form logs and
// does not call back, while the synchronous one calls back with a null asset and a handle. The log
// is not cleared in between, so the count goes from 1 to 2.
TEST_F(LoaderTest, EmptyNames) {
    int calls = 0;
    AssetLoader::LoadAssetAsync<TextAsset>("", [&](auto&&...) { ++calls; });
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.CountContaining("加载资源异常，资源地址为空"), 1u);
    AssetLoader::LoadAsset<TextAsset>("", [&](const std::string&, std::shared_ptr<TextAsset> a, AssetHandlePtr h) {
        EXPECT_FALSE(a);
        EXPECT_TRUE(h);
        ++calls;
        h->Release();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.CountContaining("加载资源异常，资源地址为空"), 2u);
}

// The file exists but is not a sprite. The load still takes a handle, which stays live until
// released, so a null asset does not mean there is nothing to give back.
TEST_F(LoaderTest, AnAssetOfAnotherKindGivesNoneAndAHandle) {
    AssetHandlePtr handle;
    AssetLoader::LoadAsset<platform::bundles::Sprite>("Text/Hello.txt",
                                                      [&](const std::string&, auto sprite, AssetHandlePtr h) {
                                                          EXPECT_FALSE(sprite);
                                                          handle = h;
                                                      });
    ASSERT_TRUE(handle);
    EXPECT_EQ(package->LiveHandleCount(), 1);
    AssetManager::Release(handle);
    EXPECT_EQ(package->LiveHandleCount(), 0);
    // Asynchronous: the callback comes in a later frame, with none for a failure.
    bool called = false;
    AssetLoader::LoadAssetAsync<TextAsset>("Missing.txt", [&](const std::string& n, auto a, AssetHandlePtr h) {
        EXPECT_EQ(n, "Missing.txt");
        EXPECT_FALSE(a);
        EXPECT_TRUE(h);
        called = true;
    });
    EXPECT_FALSE(called);
    Step(3);
    EXPECT_TRUE(called);
}

TEST_F(LoaderTest, RawFilesAreCopiedIntoTheSandboxAndTraversalNamesRefused) {
    std::string path;
    AssetLoader::GetRawFilePath("Raw/data.bin", [&](const std::string& p) { path = p; });
    Step(4);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path), (sandbox / "Raw" / "data.bin").lexically_normal());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "RAW bytes for copying");
    EXPECT_TRUE(log.Contains("【开始原始文件加载】Raw/data.bin"));
    // The first name climbs out at once, the second is absolute, and the third enters Raw before
    // climbing above the sandbox, so checking only the start of a name would not catch it. A
    // refused name is answered with an empty path.
    for (const char* bad : {"../../escaped.bin", "/tmp/escaped.bin", "Raw/../../../escaped.bin"}) {
        bool called = false;
        AssetLoader::GetRawFilePath(bad, [&](const std::string& p) {
            called = true;
            EXPECT_TRUE(p.empty());
        });
        Step(3);
        EXPECT_TRUE(called) << bad;
    }
    // The empty path alone is not enough: refusal must also mean that no file was written outside
    // the sandbox.
    EXPECT_FALSE(fs::exists(dir.path() / "persistent" / "escaped.bin"));
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.bin"));
    // A missing raw file still calls back with its path.
    std::string missing;
    AssetLoader::GetRawFilePath("Raw/none.bin", [&](const std::string& p) { missing = p; });
    Step(3);
    // Here the path is filled although no file is there, so a caller cannot take a non-empty path
    // as proof that the copy exists.
    EXPECT_FALSE(missing.empty());
    EXPECT_FALSE(fs::exists(missing));
}

// The switch covers Log and LogWarning. LogError and Log_Process are written even when it is off.
TEST_F(LoaderTest, HelperLogLinesFollowTheSwitch) {
    ConfigData::AssetLogEnabled = false;
    AssetHelper::Log("l1");
    AssetHelper::LogWarning("w1");
    AssetHelper::LogError("e1");
    AssetHelper::Log_Process("p1");
    EXPECT_FALSE(log.Contains("l1"));
    EXPECT_FALSE(log.Contains("w1"));
    EXPECT_TRUE(log.Contains(LogType::Error, std::string(AssetHelper::kTag) + "e1"));
    EXPECT_TRUE(log.Contains(LogType::Log, std::string(AssetHelper::kTag) + "p1"));
    ConfigData::AssetLogEnabled = true;
    AssetHelper::LogWarning("w2");
    EXPECT_TRUE(log.Contains(LogType::Warning, "w2"));
}

TEST(AssetHelperBytes, Formats) {
    // 1536 / 1024 = 1.5 and 1572864 / (1024 * 1024) = 1.5, shown with two decimals; zero keeps the
    // decimals as well.
    EXPECT_EQ(AssetHelper::Bytes2K(1536), "1.50K");
    EXPECT_EQ(AssetHelper::Bytes2M(1572864), "1.50M");
    EXPECT_EQ(AssetHelper::Bytes2K(0), "0.00K");
    EXPECT_EQ(AssetHelper::Bytes2M(0), "0.00M");
}

TEST_F(LoaderTest, ConfigurationAssetFromTheBuiltInResources) {
    auto config = AssetHelper::AssetConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->policyUrlType, 1);
    EXPECT_EQ(config->gpResourcesFolder, "com.kdv.test");
    EXPECT_EQ(config->iosResourcesFolder, "com.kdv.test.ios");
    EXPECT_EQ(config->localization, "cn");
    // The same pointer comes back, so the asset is held after the first read.
    EXPECT_EQ(AssetHelper::AssetConfig(), config);
    // Dropping the held asset forces the next call to read again. With the folder gone that read
    // fails, giving null and an error line; without this reset the held asset would hide the loss.
    AssetHelper::SetAssetConfigForTests(nullptr);
    fs::remove_all(buildin / "Resources");
    EXPECT_FALSE(AssetHelper::AssetConfig());
    EXPECT_TRUE(log.Contains(LogType::Error, "资源配置出错，请检查Resources/ScriptableObjects/AssetConfig.asset"));
}

TEST_F(LoaderTest, SetupMakesTheConfigurationAssetTheRegionSource) {
    AssetManager::Setup();
    EXPECT_EQ(BuildConfigSource::Localization(), "cn");
}
