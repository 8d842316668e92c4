/*
 * Tests the list of bundle files shipped with the application and the query that decides from it
 * whether a built-in bundle may be opened. Parse splits a text into the static set buildinFiles,
 * and Init fills that set from the packed list as a routine run over frames. The set has to be
 * filled before a package using the query opens its bundles. The last test covers how bundles are
 * read for decryption.
 */
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "assets/process/QueryStreamingAssetsFileServices.h"

using namespace KDV::Asset;
using platform::engine::LogType;

namespace {
class BuildinTest : public ::testing::Test, public kdvtest::AssetFixture {};
}  // namespace

TEST_F(BuildinTest, ParseTakesEveryPieceUnchanged) {
    QueryStreamingAssetsFileServices query;
    EXPECT_FALSE(query.QueryStreamingAssets("a.bundle"));  // before the list is read
    BuildinFilesUtils::Parse("a.bundle\nb.bundle\n");
    // The text ends with a line break, so splitting gives "a.bundle", "b.bundle" and an empty
    // piece, and the empty name counts as present.
    EXPECT_EQ(BuildinFilesUtils::buildinFiles.size(), 3u);
    EXPECT_TRUE(BuildinFilesUtils::FileExists(""));
    EXPECT_TRUE(log.Contains(LogType::Log, "--BuildinFiles数量：3"));
    BuildinFilesUtils::ResetForTests();
    // Only the line feed separates, so the carriage return stays in the name. The pieces are
    // "c.bundle\r" twice and "d.bundle", which leaves 2 names in the set.
    BuildinFilesUtils::Parse("c.bundle\r\nc.bundle\r\nd.bundle");
    EXPECT_FALSE(query.QueryStreamingAssets("c.bundle"));
    EXPECT_TRUE(query.QueryStreamingAssets("c.bundle\r"));
    EXPECT_EQ(BuildinFilesUtils::buildinFiles.size(), 2u);
    BuildinFilesUtils::Parse("");
    EXPECT_TRUE(log.Contains(LogType::Error, "--BuildinFiles清单文件为空"));
}

TEST_F(BuildinTest, InitReadsThePackedListAndTheQueryGatesBuiltInBundles) {
    auto* host = AssetLoader::RoutineHost();
    ASSERT_TRUE(host);
    host->StartRoutine(BuildinFilesUtils::Init());
    Step(2);
    EXPECT_TRUE(BuildinFilesUtils::FileExists(Bundle("text").fileName));
    EXPECT_FALSE(BuildinFilesUtils::FileExists(Bundle("remote").fileName));
    // With the query service, a built-in bundle the list does not name is not opened.
    BuildinFilesUtils::buildinFiles.erase(Bundle("audio").fileName);
    auto params =
        Parameters(platform::bundles::EPlayMode::OfflinePlayMode, std::make_shared<BundleDecryptionServices>());
    params.buildinQueryServices = std::make_shared<QueryStreamingAssetsFileServices>();
    ASSERT_TRUE(package->Initialize(params, nullptr));
    EXPECT_EQ(package->LoadAssetSync("Text/Hello.txt")->Status(), platform::bundles::EOperationStatus::Succeed);
    EXPECT_EQ(package->LoadAssetSync("Lua/Main.lua.txt")->Status(), platform::bundles::EOperationStatus::Succeed);
    EXPECT_EQ(package->LoadAssetSync("Audio/Click.audio")->Status(), platform::bundles::EOperationStatus::Failed);
}

TEST_F(BuildinTest, MissingListLeavesTheSetEmpty) {
    std::filesystem::remove(buildin / BuildinFilesUtils::CBuildinFilesListFileName);
    // The routine must end normally without the file, logging the failure once and leaving the set
    // empty.
    AssetLoader::RoutineHost()->StartRoutine(BuildinFilesUtils::Init());
    Step(2);
    EXPECT_TRUE(BuildinFilesUtils::buildinFiles.empty());
    EXPECT_EQ(log.CountContaining("--获取BuildinFiles清单文件失败 "), 1u);
}

TEST(BundleDecryptionServicesTest, OffsetOnly) {
    BundleDecryptionServices s;
    // Reading at an offset is the one supported way; the other calls throw, so a package set up to
    // use them fails loudly.
    EXPECT_EQ(s.LoadFromFileOffset({"b", "f"}), 32u);
    EXPECT_THROW(s.LoadFromMemory({"b", "f"}), std::logic_error);
    EXPECT_THROW(s.LoadFromStream({"b", "f"}), std::logic_error);
    EXPECT_THROW(s.GetManagedReadBufferSize(), std::logic_error);
}
