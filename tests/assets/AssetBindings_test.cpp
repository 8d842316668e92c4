// Script access to the strategy answer, the configuration asset and the asset caches; and the
// strategy and version helpers reading the real services by default.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "assets/AssetBindings_lua.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/script/ScriptEnv.h"

using namespace KDV::Asset;

namespace {
// Each test gets its own script environment on top of the asset fixture. env is a member, so it is
// built after the AssetFixture base and destroyed before it. The strategy, version, preference and
// debug helpers keep static state that outlives a test object, which is why both SetUp and
// TearDown reset it.
class AssetBindingsTest : public ::testing::Test, public kdvtest::AssetFixture {
protected:
    platform::script::ScriptEnv env;
    void SetUp() override {
        PolicyUtil::ResetSources();
        VersionUtil::ResetSources();
        PolicyUtil::ReloadPolicyUrls();
        PolicyUtil::SetpolicyData(std::nullopt);
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        AssetManager::Setup();  // the region follows the held configuration asset
        BindPolicyData(env);
        BindPolicyUtil(env);
        BindAssetManager(env);
        BindAssetHelper(env);
        BindAssetLoader(env);
    }
    void TearDown() override {
        PolicyUtil::SetpolicyData(std::nullopt);
        PolicyUtil::ResetSources();
        PolicyUtil::ReloadPolicyUrls();
        VersionUtil::ResetSources();
        LocalSaveManager::ResetForTests();
        DebugUtils::ResetForTests();
        AssetHelper::SetAssetConfigForTests(nullptr);
        platform::engine::PrefStore::CloseCurrentForTests();
    }
    // Builds a configuration asset in memory, so a test chooses the strategy address kind, patch
    // type and language without touching the packed one. The tests below treat patchType 0 as a
    // large patch and 1 as a small one.
    static std::shared_ptr<AssetConfigScriptableObject> Config(int kind, int patchType, std::string localization) {
        auto config = std::make_shared<AssetConfigScriptableObject>();
        config->policyUrlType = kind;
        config->patchType = patchType;
        config->gpResourcesFolder = "com.kdv.game";
        config->localization = std::move(localization);
        return config;
    }
};
}  // namespace

TEST_F(AssetBindingsTest, ScriptsReadAndChangeTheStoredStrategyAnswer) {
    // The host is already an address, so Init can copy it into gateway_ipv4. policyUrls is read
    // into a local, changed and assigned back as a whole; the script does not count on the change
    // to the local table reaching C++ by itself. Assigning a table of the wrong shape raises a Lua
    // error, which pcall turns into false.
    env.DoString(R"(
        local P = KDV.Asset.PolicyUtil
        assert(P.policyData == nil)
        local d = KDV.Asset.PolicyData.New()
        assert(d.isSdkLogin == true and d.app_update_policy == 0 and d.gateway_host == "")
        d.gateway_host = "127.0.0.1"
        d.gateway_port = "9000"
        d.resource_url = "http://127.0.0.1:1/res/"
        d.app_update_policy = 2
        d.country_code = "DE"
        P.Init(d)
        local stored = P.policyData
        assert(stored.gateway_ipv4 == "127.0.0.1", "ipv4 filled from the literal host")
        assert(stored.country_code == "DE" and stored.app_update_policy == 2)
        stored.super_login = true
        assert(P.policyData.super_login == true)
        assert(P.policyData == stored, "one userdata per stored record")
        local intranet = P.CreatePolicyData_IntranetMode()
        assert(intranet.isSdkLogin == false and intranet.gateway_port == "9929")
        local urls = P.policyUrls
        urls[KDV.Asset.PolicyUrlType.Prod_HW] = "https://127.0.0.1:18089"
        P.policyUrls = urls
        assert(P.GetPolicyUrl(KDV.Asset.PolicyUrlType.Prod_HW) == "https://127.0.0.1:18089")
        assert(not pcall(function() P.policyUrls = {x = 1} end))
    )");
    // Checked from C++ because the script wrote super_login through the value it had read back:
    // the write has to land in the record PolicyUtil holds, not in a copy.
    ASSERT_TRUE(PolicyUtil::policyData());
    EXPECT_TRUE(PolicyUtil::policyData()->super_login);
    // Nothing is handed to VersionUtil here. The 2 is the app_update_policy set by the script, so
    // the default source must read the stored answer.
    EXPECT_EQ(VersionUtil::GetAppUpdatePolicy(), 2);
}

TEST_F(AssetBindingsTest, DefaultsReadTheConfigurationAssetDebugSwitchesAndSavedVersions) {
    // Held before the first strategy call, because the address kind, region and language below are
    // all read from this asset.
    AssetHelper::SetAssetConfigForTests(Config(101, 0, "cn"));
    PolicyUtil::SetpolicyUrls({{PolicyUrlType::Prod_HW, "https://127.0.0.1:18089"}});
    // The map has a single entry, Prod_HW, so this address shows that kind 101 selects it; "/log"
    // is then appended.
    EXPECT_EQ(PolicyUtil::GetEventTrackingUrl_Full(), "https://127.0.0.1:18089/log");
    EXPECT_TRUE(PolicyUtil::IsHW());
    // The saved debug device name goes into the query.
    DebugUtils::SetDeviceName(std::string("qa phone"));
    // The space is escaped as %20. The closing & in the searched text makes sure the value ends
    // there and another parameter follows.
    EXPECT_NE(PolicyUtil::GetPolicyUrl_Full().find("&deviceName=qa%20phone&"), std::string::npos);
    // "cn" makes a domestic build: the domestic intranet answer.
    EXPECT_NE(PolicyUtil::CreatePolicyData_IntranetMode().resource_url.find("/sand-gn/"), std::string::npos);
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "cn");

    // Store review sets the saved forced-update switch.
    PolicyData answer;
    answer.gateway_host = "127.0.0.1";
    answer.app_store_examine = true;
    answer.resource_url = "http://127.0.0.1:1/r/";
    PolicyUtil::Init(answer);
    EXPECT_TRUE(DebugUtils::ForceUpdateAsset());
    EXPECT_EQ(VersionUtil::GetBundlesUrl(), "http://127.0.0.1:1/r/com.kdv.game/Bundles");

    // Versions come from the saved preferences once they exist.
    engine->application().version = "1.2.0";
    LocalSaveManager::Instance().Init();
    EXPECT_TRUE(VersionUtil::CanCleanSandbox());  // a large patch, nothing wiped yet
    VersionUtil::SetCleanSandbox();
    EXPECT_EQ(LocalSaveManager::Instance().common_CleanSandboxVersion.GetValue(), "1.2.0");
    LocalSaveManager::Instance().common_Version.SetValue("1.3.0");
    // The saved version wins over the application's own: the engine still reports 1.2.0 here.
    EXPECT_EQ(VersionUtil::GetLocalVersion(), "1.3.0");

    // A second asset replaces the first in the middle of the test. Region and language must follow
    // it, so neither may be remembered from the earlier calls.
    AssetHelper::SetAssetConfigForTests(Config(0, 1, "en"));
    EXPECT_FALSE(VersionUtil::CanCleanSandbox());  // a small patch never wipes
    EXPECT_TRUE(PolicyUtil::IsGN());
    EXPECT_EQ(VersionUtil::GetLocalization_Static(), "en");
}

// Handles are counted over two script chunks with frames run in between. `loaded` is a global
// because the callback sets it after the first chunk has ended and the second chunk reads it.
TEST_F(AssetBindingsTest, ScriptsLoadAndReleaseAnAssetByName) {
    env.DoString(R"(
        local M = KDV.Asset.AssetManager
        local text = M.Lua:GetSync("Text/Hello.txt")
        assert(text ~= nil and #text.text > 0 and text.name ~= "")
        assert(M.Lua:GetSync("Text/Hello.txt") == text)
        assert(M.Lua:GetSync("Missing/none.txt") == nil)
        loaded = nil
        M.Proto:Get("Text/Hello.txt", function(asset) loaded = asset end)
        assert(M.dontReleaseSpriteAtlas == true)
        M.dontReleaseMaterial = true
    )");
    EXPECT_TRUE(AssetManager::dontReleaseMaterial);
    // The text, the failed load (kept for release) and the load under way.
    EXPECT_EQ(package->LiveHandleCount(), 3);
    // The Proto load finishes in later frames, so its callback has run by the time the next chunk
    // checks `loaded`.
    for (int i = 0; i < 10; ++i) engine->Step(0.016f);
    env.DoString(R"(
        assert(loaded ~= nil and loaded.text == KDV.Asset.AssetManager.Lua:GetSync("Text/Hello.txt").text)
        local M = KDV.Asset.AssetManager
        M.Lua:ReleaseFromAssetName("Text/Hello.txt")
        M.Lua:ReleaseFromAssetName("Missing/none.txt")
        M.ReleaseType(KDV.Asset.AssetType.Proto, false)
    )");
    // The missing asset had to be released by name as well: its failed handle counts as live until
    // then.
    EXPECT_EQ(package->LiveHandleCount(), 0);
    EXPECT_TRUE(AssetManager::Lua().GetAssets().empty());
    // A static switch that the TearDown above does not restore, so it is put back by hand.
    AssetManager::dontReleaseMaterial = false;
}

TEST_F(AssetBindingsTest, ScriptsReadTheConfigurationAsset) {
    // The binding was made in SetUp, before this asset was held, so AssetConfig has to be looked
    // up when the script reads it and not when it is bound.
    AssetHelper::SetAssetConfigForTests(Config(2, 1, "en"));
    env.DoString(R"(
        local c = KDV.Asset.AssetHelper.AssetConfig
        assert(c.policyUrlType == 2 and c.patchType == 1 and c.gpResourcesFolder == "com.kdv.game")
    )");
}
