/*
 * Checks how the client decides which version it is running and what follows from that. The local
 * version is worked out from the application version and a version saved in the preferences. It is
 * then used to compare versions, to decide whether the sandbox is wiped, and to fill in for
 * missing server data. Bundle addresses and offered versions come from the PolicyData held by
 * PolicyUtil, and localisation codes from the asset config, the platform and the login language.
 * The tests therefore set up these inputs one at a time, through the helpers of the fixture.
 */
#include "assets/patch/VersionUtil.h"

#include <gtest/gtest.h>

#include "AssetConfigFile.h"
#include "TestSupport.h"
#include "assets/patch/PolicyUtil.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"

using namespace KDV::Asset;
using platform::engine::LogType;

namespace {
// Preferences, language and policy data are static, so they are reset on both sides of each test.
struct VersionUtilTest : ::testing::Test {
    kdvtest::EngineFixture f;
    void SetUp() override {
        AssetHelper::SetAssetConfigForTests(nullptr);
        LocalSaveManager::ResetForTests();
        LoginLanguageManager::ResetForTests();
        // The save manager is initialised after its reset and before a test touches it, because
        // Save writes straight into its preferences.
        LocalSaveManager::Instance().Init();
        VersionUtil::ResetSources();
        PolicyUtil::ResetSources();
        PolicyUtil::SetpolicyData(std::nullopt);
    }
    void TearDown() override {
        AssetHelper::SetAssetConfigForTests(nullptr);
        LocalSaveManager::ResetForTests();
        LoginLanguageManager::ResetForTests();
        VersionUtil::ResetSources();
        PolicyUtil::SetpolicyData(std::nullopt);
    }
    // What the patch step stores: the saved preference behind the key.
    void Save(const std::string& key, const std::string& value) {
        // Any key other than VersionKey ends up in common_CleanSandboxVersion, so a mistyped key
        // is not noticed here.
        auto& saved = LocalSaveManager::Instance();
        (key == VersionUtil::VersionKey ? saved.common_Version : saved.common_CleanSandboxVersion).SetValue(value);
    }
    void App(const std::string& v) { f.engine->application().version = v; }
    // The pre-login language as the start-up chooses it, from a built-in table of one language.
    static void LoginLanguage(const std::string& code) {
        const auto file = platform::engine::Resources::Root() / "Json" / "Language.json";
        // Opening a file for writing does not create its folder, so the folder has to be made
        // first.
        std::filesystem::create_directories(file.parent_path());
        const nlohmann::json row = {
            {"id", 1}, {"displayName", code}, {"systemLanguageType", {0, 1, 2, 3}}, {"localization", code}};
        // The stream is a temporary that is closed at the end of this statement, so the whole file
        // is on disk before Init reads it.
        std::ofstream(file) << nlohmann::json{{"datas", {row}}}.dump();
        LoginLanguageManager::Instance().Init();
    }
};
}  // namespace

TEST_F(VersionUtilTest, CompareTable) {
    // True means the target is newer than the local version. Parts compare as numbers, so 1.0.10
    // is newer than 1.0.9 and 1.00.00 equals 1.0.0. A missing part ranks below zero, which makes
    // 1.0.0 newer than 1.0. An unreadable target is never newer, be it through an empty part, a
    // fifth part, a minus sign or a number too large; an unreadable local version loses to a good
    // target.
    const std::vector<std::tuple<const char*, const char*, bool>> rows = {
        {"1.0.9", "1.0.10", true},    {"1.0.10", "1.0.10", false},
        {"1.00.00", "1.0.0", false},  {"1.0.0", "1.00.00", false},
        {"1.0", "1.0.0", true},       {"1.0.0", "1.0", false},
        {"1.2.0", "1.10.0", true},    {"2.0", "1.99.99.99", false},
        {"1.0.0.1", "1.0.0.2", true}, {"1.0.0", "bad", false},
        {"bad", "1.0.0", true},       {"", "1", false},
        {"1.0.0", "1..0", false},     {"1.0.0", "1.0.0.0.1", false},
        {"1.0.0", "-1.0.0", false},   {"1.0", "1.0.99999999999999999999", false}};
    for (const auto& [local, target, newer] : rows)
        EXPECT_EQ(VersionUtil::CompareVersion(local, target), newer) << local << " -> " << target;
}

TEST_F(VersionUtilTest, LocalVersionIsTheGreaterAndKeepsTheSavedTextOnEquality) {
    // Each row holds the saved version, the application version and the expected result. The row
    // without a saved version must stay first, because a value saved by one row is still there in
    // the next. 1.02.0 equals 1.2.0, and then the saved spelling is returned.
    const std::vector<std::tuple<const char*, const char*, const char*>> rows = {{nullptr, "1.2.0", "1.2.0"},
                                                                                 {"1.00.00", "1.2.0", "1.2.0"},
                                                                                 {"1.2.1", "1.2.0", "1.2.1"},
                                                                                 {"1.02.0", "1.2.0", "1.02.0"},
                                                                                 {"junk", "1.2.0", "1.2.0"}};
    for (const auto& [saved, app, expected] : rows) {
        VersionUtil::ResetSources();
        if (saved) Save(VersionUtil::VersionKey, saved);
        App(app);
        EXPECT_EQ(VersionUtil::GetLocalVersion(), expected);
    }
    // The cached version is the raw saved text from the last row, even though it is no version and
    // GetLocalVersion passed over it.
    EXPECT_EQ(VersionUtil::GetCacheVersion(), "junk");
}

TEST_F(VersionUtilTest, TwoVersions) {
    App("1.3.0");
    std::string last, current;
    // The first result is the application version, the second the greater of that and the saved
    // one. Nothing is saved yet, so both are 1.3.0.
    VersionUtil::GetTwoVersion(last, current);
    EXPECT_EQ(last, "1.3.0");
    EXPECT_EQ(current, "1.3.0");
    Save(VersionUtil::VersionKey, "1.3.5");
    VersionUtil::GetTwoVersion(last, current);
    EXPECT_EQ(last, "1.3.0");
    EXPECT_EQ(current, "1.3.5");
    // A saved version older than the application is ignored, so the current version goes back to
    // 1.3.0.
    Save(VersionUtil::VersionKey, "1.2.0");
    VersionUtil::GetTwoVersion(last, current);
    EXPECT_EQ(current, "1.3.0");
}

TEST_F(VersionUtilTest, CleanSandboxRule) {
    App("1.2.0");
    EXPECT_FALSE(VersionUtil::CanCleanSandbox());  // small patch
    // Patch type 0 is what allows wiping at all; the call before it, without this setting, says no
    // for the same version.
    kdvtest::WriteAssetConfig({{"patchType", 0}});
    EXPECT_TRUE(VersionUtil::CanCleanSandbox());  // first start
    // What the asset-package state does after wiping.
    VersionUtil::SetCleanSandbox();
    Save(VersionUtil::VersionKey, "1.2.0");
    EXPECT_FALSE(VersionUtil::CanCleanSandbox());
    App("1.3.0");  // application update
    EXPECT_TRUE(VersionUtil::CanCleanSandbox());
    VersionUtil::SetCleanSandbox();
    Save(VersionUtil::VersionKey, "1.3.0");
    EXPECT_FALSE(VersionUtil::CanCleanSandbox());
    // Only a newer application asks for a wipe. A saved version ahead of it must not, or the
    // downloaded resources would be lost.
    Save(VersionUtil::VersionKey, "1.4.0");  // resources downloaded past the app
    EXPECT_FALSE(VersionUtil::CanCleanSandbox());
}

TEST_F(VersionUtilTest, BundleAddresses) {
    // With no policy data there is no address: the result is empty and an error is logged.
    EXPECT_FALSE(VersionUtil::GetBundlesUrl());
    EXPECT_TRUE(f.log.Contains(LogType::Error, "获取资源服务器资源地址失败"));
    // Both the folder and the address below carry extra slashes, and the joined result must have
    // single ones.
    kdvtest::WriteAssetConfig({{"gpResourcesFolder", "/Android/"}});
    PolicyData d;
    d.resource_url = "http://res.test/cdn/";
    PolicyUtil::SetpolicyData(d);
    EXPECT_EQ(VersionUtil::GetBundlesUrl(), "http://res.test/cdn/Android/Bundles");
    EXPECT_TRUE(f.log.Contains("BundlesUrl:http://res.test/cdn/Android/Bundles"));
    // As long as resource_url2 is empty, the fallback address is the same as the main one.
    EXPECT_EQ(VersionUtil::GetBundlesUrlFallback(), VersionUtil::GetBundlesUrl());
    // The record is changed in place, and the next call has to see it. This address has no slash
    // at the end, so one is added.
    PolicyUtil::policyData()->resource_url2 = "http://res2.test";
    EXPECT_EQ(VersionUtil::GetBundlesUrlFallback(), "http://res2.test/Android/Bundles");
}

TEST_F(VersionUtilTest, UpdatePolicyAndOfferedVersions) {
    App("1.2.0");
    // Without policy data the answer is NeedUpdateApp with no address, and both offered versions
    // fall back to the application version with an error in the log.
    EXPECT_EQ(VersionUtil::GetAppUpdatePolicy(), static_cast<int>(UpdateVersionType::NeedUpdateApp));
    EXPECT_FALSE(VersionUtil::GetAppUpdateUrl());
    EXPECT_EQ(VersionUtil::GetAppUpdateVersion(), "1.2.0");
    EXPECT_TRUE(f.log.Contains(LogType::Error, "获取到APP更新版本为空"));
    EXPECT_EQ(VersionUtil::GetResUpdateVersion(), "1.2.0");
    EXPECT_TRUE(f.log.Contains(LogType::Error, "获取到RES更新版本为空"));

    PolicyData d;
    d.app_update_policy = 2;
    d.app_update_url = "http://store.test/app";
    d.app_update_app_version = "1.3.0";
    d.app_update_res_version = "1.2.7";
    PolicyUtil::SetpolicyData(d);
    EXPECT_EQ(VersionUtil::GetAppUpdatePolicy(), 2);
    EXPECT_EQ(VersionUtil::GetAppUpdateUrl(), "http://store.test/app");
    EXPECT_EQ(VersionUtil::GetAppUpdateVersion(), "1.3.0");
    EXPECT_EQ(VersionUtil::GetResUpdateVersion(), "1.2.7");
    // Skipping the hot update wins over the server's policy: the record still says 2, but the
    // result is 0.
    VersionUtil::sources().skipHotUpdate = [] { return true; };
    EXPECT_EQ(VersionUtil::GetAppUpdatePolicy(), 0);
}

TEST_F(VersionUtilTest, LocalisationCodes) {
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "en");
    kdvtest::WriteAssetConfig({{"localization", "tw"}});
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "tw");
    // On this platform "tw" from the config is passed over. With no login language chosen yet, the
    // result is "en".
    f.engine->application().platform = platform::engine::RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "en");
    // The login language now decides, although the config still says "tw".
    LoginLanguage("jp");
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "jp");
    // "cn" in the config is the exception: it wins over the login language on this platform too.
    kdvtest::WriteAssetConfig({{"localization", "cn"}});
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "cn");
}
