/*
 * Checks how the client asks the policy server for its settings and what it does with the answer.
 * One group of tests builds the query address and sends it to a local DevServer, which shows the
 * values as a server decodes them. Another parses PolicyData from JSON and passes it to
 * PolicyUtil::Init, which settles the gateway host before the record is kept. The rest covers the
 * server table, the intranet record and the region of each server kind. PolicyUtil, VersionUtil,
 * DebugUtils and HostResolver keep static state, so the fixture resets it around each test.
 */
#include "assets/patch/PolicyUtil.h"

#include <gtest/gtest.h>

#include "AssetConfigFile.h"
#include "DevServer.h"
#include "PumpUntil.h"
#include "assets/patch/VersionUtil.h"
#include "core/DebugUtils.h"
#include "platform/engine/Settings.h"
#include "platform/engine/io/HostResolver.h"
#include "platform/engine/io/WebRequest.h"

using namespace KDV::Asset;
using platform::engine::HostResolver;
using platform::engine::WebRequest;

namespace {
// The engine fixture is a member, so it exists before SetUp runs and is still there during
// TearDown.
struct PolicyUtilTest : ::testing::Test {
    kdvtest::EngineFixture f;
    void SetUp() override {
        DebugUtils::ResetForTests();
        AssetHelper::SetAssetConfigForTests(nullptr);
        PolicyUtil::ResetSources();
        VersionUtil::ResetSources();
        // Reads the address table again, because a test may have written its own entries into it.
        PolicyUtil::ReloadPolicyUrls();
        PolicyUtil::SetpolicyData(std::nullopt);
    }
    void TearDown() override {
        DebugUtils::ResetForTests();
        AssetHelper::SetAssetConfigForTests(nullptr);
        // An empty function takes the override away, so later lookups go to the system resolver
        // again.
        HostResolver::SetLookupOverride({});
        PolicyUtil::ResetSources();
        PolicyUtil::ReloadPolicyUrls();
        PolicyUtil::SetpolicyData(std::nullopt);
    }
};

// Builds a server answer with only the two gateway fields set; the other fields keep their
// PolicyData defaults.
PolicyData Answer(std::string host, std::string ipv4) {
    PolicyData d;
    d.gateway_host = std::move(host);
    d.gateway_ipv4 = std::move(ipv4);
    return d;
}
}  // namespace

TEST_F(PolicyUtilTest, QueryValuesReachTheServerUnchangedAndInOrder) {
    DevServer server;
    ASSERT_TRUE(server.Start());
    // With no asset config set, the query goes to the Sand_HW entry, so that is the one pointed at
    // the local server.
    PolicyUtil::policyUrls()[PolicyUrlType::Sand_HW] = server.baseUrl();
    f.engine->application().version = "1.2.0";
    f.engine->application().identifier = "com.kdv.client";
    // The space, &, #, = and ? all have a meaning in an address. Unescaped, the # would start the
    // fragment and cut off the rest of the query.
    DebugUtils::SetDeviceName("Tom's phone & #1 = ok?");
    // Without escaping, the & in this account would give the server an extra parameter "role" with
    // the value "admin".
    PolicyUtil::sources().account = [] { return "u 42&role=admin"; };

    const auto url = PolicyUtil::GetPolicyUrl_Full();
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(url.rfind(server.baseUrl() + "/strategy?version=1.2.0&appVersion=1.2.0&deviceOS=ANDROID&deviceName=", 0),
              0u);
    auto request = WebRequest::Get(url, WebRequest::MiB);
    request->SendWebRequest();
    ASSERT_TRUE(kdvtest::PumpUntil(f, [&] { return request->isDone(); }));

    ASSERT_EQ(server.strategyQueries().size(), 1u);
    const auto query = server.strategyQueries()[0];
    // A multimap sorts by key, so this comparison finds missing, extra or repeated parameters but
    // says nothing about their order. The raw target is searched for that below.
    const std::multimap<std::string, std::string> expected = {{"version", "1.2.0"},
                                                              {"appVersion", "1.2.0"},
                                                              {"deviceOS", "ANDROID"},
                                                              {"deviceName", "Tom's phone & #1 = ok?"},
                                                              {"appPackageName", "com.kdv.client"},
                                                              {"account", "u 42&role=admin"}};
    EXPECT_EQ(query, expected);
    const auto target = server.strategyTargets()[0];
    const std::vector<std::string> order = {
        "?version=", "&appVersion=", "&deviceOS=", "&deviceName=", "&appPackageName=", "&account="};
    // The position moves past each key that was found, so the next key has to come later in the
    // target.
    size_t at = 0;
    for (const auto& key : order) {
        const auto next = target.find(key, at);
        ASSERT_NE(next, std::string::npos) << key;
        at = next + key.size();
    }
}

TEST_F(PolicyUtilTest, QueryWithoutLoginEndsWithEmptyAccount) {
    // The address is only built here and no request is sent, so nothing needs to listen on that
    // port.
    PolicyUtil::SetpolicyUrls({{PolicyUrlType::Sand_HW, "http://127.0.0.1:1"}});
    const auto url = PolicyUtil::GetPolicyUrl_Full();
    // "&account=" has nine characters. Finding it at the very end shows that the parameter is
    // still sent, with an empty value.
    EXPECT_EQ(url.substr(url.size() - 9), "&account=");
}

TEST_F(PolicyUtilTest, DeviceOsAndTestDeviceNameFollowTheBuild) {
    PolicyUtil::SetpolicyUrls({{PolicyUrlType::Sand_HW, "http://h"}});
    // The platform is read anew for each address, so changing it between two calls is enough:
    // IPhonePlayer gives IOS and LinuxPlayer gives PC.
    f.engine->application().platform = platform::engine::RuntimePlatform::IPhonePlayer;
    EXPECT_NE(PolicyUtil::GetPolicyUrl_Full().find("&deviceOS=IOS&"), std::string::npos);
    f.engine->application().platform = platform::engine::RuntimePlatform::LinuxPlayer;
    EXPECT_NE(PolicyUtil::GetPolicyUrl_Full().find("&deviceOS=PC&"), std::string::npos);
    // With this source answering true, the device name comes from the setting and not from the
    // device.
    PolicyUtil::sources().is58Test = [] { return true; };
    const auto testName = platform::engine::Settings::GetOr("KDV_TEST_DEVICE_NAME", "");
    // A missing setting would give the fallback of length 0, and the search below would then only
    // look for an empty device name.
    EXPECT_EQ(testName.size(), 19u);
    EXPECT_NE(PolicyUtil::GetPolicyUrl_Full().find("&deviceName=" + PolicyUtil::EscapeQueryValue(testName) + "&"),
              std::string::npos);
}

TEST_F(PolicyUtilTest, ServerTableComesFromSettingsAndTrackingUrlIgnoresTheAnswer) {
    // The variable ending in 101 fills the Prod_HW entry. The environment is read when the table
    // is reloaded, and the slash at the end is dropped so that paths such as "/log" can be added.
    setenv("KDV_POLICY_URL_101", "https://prod-hw.invalid:18089/", 1);
    PolicyUtil::ReloadPolicyUrls();
    EXPECT_EQ(PolicyUtil::GetPolicyUrl(PolicyUrlType::Prod_HW), "https://prod-hw.invalid:18089");
    // The loaded table keeps its value after this, which the last check of the test depends on.
    unsetenv("KDV_POLICY_URL_101");
    for (auto kind : {PolicyUrlType::Comp_Wifi, PolicyUrlType::Sand_GN, PolicyUrlType::Sand_HW, PolicyUrlType::Prod_GN})
        EXPECT_FALSE(PolicyUtil::GetPolicyUrl(kind).empty());

    // policyUrlType in the asset config chooses which entry of the table is used.
    kdvtest::WriteAssetConfig({{"policyUrlType", static_cast<int>(PolicyUrlType::Prod_HW)}});
    PolicyData answer;
    // The resource address in the answer must not leak into the tracking address, which is built
    // from the server table.
    answer.resource_url = "http://elsewhere";
    PolicyUtil::Init(answer);
    EXPECT_EQ(PolicyUtil::GetEventTrackingUrl_Full(), "https://prod-hw.invalid:18089/log");
}

TEST_F(PolicyUtilTest, EveryPolicyDataDefault) {
    const PolicyData d;
    EXPECT_TRUE(d.isSdkLogin);
    for (const auto* text : {&d.country_code, &d.country_name, &d.currency_code, &d.currency_name, &d.currency_symbol,
                             &d.resource_url, &d.resource_url2, &d.gateway_host, &d.gateway_port, &d.gateway_ipv4,
                             &d.app_update_url, &d.app_update_app_version, &d.app_update_res_version})
        EXPECT_TRUE(text->empty());
    EXPECT_FALSE(d.app_store_examine);
    EXPECT_EQ(d.app_update_policy, 0);
    EXPECT_FALSE(d.super_login);

    // The port is text, not a number. The unknown key is ignored, and isSdkLogin, which is absent,
    // keeps its default of true.
    const auto parsed = PolicyData::FromJson(R"({"gateway_port":"9929","unknown":[1],"app_update_policy":2})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->gateway_port, "9929");
    EXPECT_EQ(parsed->app_update_policy, 2);
    EXPECT_TRUE(parsed->isSdkLogin);
    // Writing, reading and writing again must give the same text, so no field is lost or changed
    // on the way.
    EXPECT_EQ(parsed->ToJson(), PolicyData::FromJson(parsed->ToJson())->ToJson());
}

TEST_F(PolicyUtilTest, MalformedAnswersAreRefusedWithAReason) {
    // After the texts that are no JSON object come fields of the wrong type. The last number does
    // not fit a 32-bit integer and must be refused, not cut down.
    for (const char* text : {"", "[]", "\"x\"", "{", R"({"app_update_policy":"1"})", R"({"isSdkLogin":1})",
                             R"({"gateway_host":5})", R"({"app_update_policy":99999999999})"}) {
        // Declared inside the loop, so a message left by the previous text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(PolicyData::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(PolicyUtilTest, InitNormalisesTheGateway) {
    // Any name other than these two throws, which plays the part of a failed lookup.
    HostResolver::SetLookupOverride([](const std::string& name) -> std::vector<std::string> {
        if (name == "v6only.test") return {"2001:db8::7"};
        if (name == "mixed.test") return {"2001:db8::1", "10.1.2.3", "10.9.9.9"};
        throw std::runtime_error("No such host is known");
    });
    struct Row {
        PolicyData in;
        std::string host, ipv4;
    };
    const std::vector<Row> rows = {
        {Answer("10.0.0.5", ""), "10.0.0.5", "10.0.0.5"},
        {Answer("10.0.0.5", "10.0.0.6"), "10.0.0.5", "10.0.0.6"},
        {Answer("::1", ""), "::1", "::1"},
        {Answer("mixed.test", ""), "10.1.2.3", "10.1.2.3"},
        {Answer("v6only.test", ""), "2001:db8::7", "2001:db8::7"},
        {Answer("nowhere.test", "10.0.0.9"), "10.0.0.9", "10.0.0.9"},
        {Answer("nowhere.test", ""), "", ""},
        {Answer("", ""), "", ""},
    };
    for (const auto& row : rows) {
        PolicyUtil::Init(row.in);
        ASSERT_TRUE(PolicyUtil::policyData());
        EXPECT_EQ(PolicyUtil::policyData()->gateway_host, row.host) << row.in.gateway_host;
        EXPECT_EQ(PolicyUtil::policyData()->gateway_ipv4, row.ipv4) << row.in.gateway_host;
    }
}

TEST_F(PolicyUtilTest, InitWithTheSystemResolverAndTheRegisteredOne) {
    // No override is set in this test, so the name goes through the real system resolver and must
    // come back as IPv4.
    PolicyUtil::Init(Answer("localhost", ""));
    EXPECT_EQ(PolicyUtil::policyData()->gateway_host, "127.0.0.1");
    // A registered resolver takes over the choice of host. Joining its two arguments shows that it
    // gets the answer's host first and its IPv4 address second.
    PolicyUtil::sources().resolveGateway = [](const std::string& host, const std::string& fallback) {
        return host + "|" + fallback;
    };
    PolicyUtil::Init(Answer("gw", "1.2.3.4"));
    EXPECT_EQ(PolicyUtil::policyData()->gateway_host, "gw|1.2.3.4");
}

TEST_F(PolicyUtilTest, InitFlagsAndMissingRecord) {
    // The flag has to start out false, otherwise the check after Init would prove nothing.
    ASSERT_FALSE(DebugUtils::ForceUpdateAsset());
    PolicyData examine = Answer("1.1.1.1", "");
    examine.app_store_examine = true;
    PolicyUtil::Init(examine);
    EXPECT_TRUE(DebugUtils::ForceUpdateAsset());
    EXPECT_FALSE(PolicyUtil::policyData()->super_login);

    // The answer itself leaves super_login false and the update policy 0, so both new values come
    // from Init seeing this source.
    PolicyUtil::sources().is58Test = [] { return true; };
    PolicyUtil::Init(Answer("1.1.1.1", ""));
    EXPECT_TRUE(PolicyUtil::policyData()->super_login);
    EXPECT_EQ(PolicyUtil::policyData()->app_update_policy, 1);

    // A missing record is logged as an error and the previous one stays in place, so its host is
    // still readable.
    PolicyUtil::Init(std::nullopt);
    EXPECT_TRUE(f.log.Contains(platform::engine::LogType::Error, "初始化PolicyData失败"));
    EXPECT_EQ(PolicyUtil::policyData()->gateway_host, "1.1.1.1");
}

TEST_F(PolicyUtilTest, IntranetAnswers) {
    // Without an asset config the record is the HW one. The gateway is a numeric IPv4 address, the
    // same in both fields, so it needs no lookup.
    const auto hw = PolicyUtil::CreatePolicyData_IntranetMode();
    EXPECT_FALSE(hw.isSdkLogin);
    EXPECT_TRUE(HostResolver::IsIPv4Address(hw.gateway_host));
    EXPECT_EQ(hw.gateway_ipv4, hw.gateway_host);
    EXPECT_EQ(hw.gateway_port, "9929");
    EXPECT_EQ(hw.resource_url.rfind("http://", 0), 0u);
    EXPECT_NE(hw.resource_url.find(":8090/sand-hw/"), std::string::npos);
    EXPECT_EQ(hw.app_update_policy, 0);
    EXPECT_EQ(hw.app_update_res_version, "10.00.00");
    EXPECT_TRUE(hw.resource_url2.empty());
    EXPECT_FALSE(hw.super_login);

    // The localization "cn" switches the resource folder to sand-gn and the update policy from 0
    // to 1.
    kdvtest::WriteAssetConfig({{"localization", "cn"}});
    const auto gn = PolicyUtil::CreatePolicyData_IntranetMode();
    EXPECT_NE(gn.resource_url.find(":8090/sand-gn/"), std::string::npos);
    EXPECT_EQ(gn.app_update_policy, 1);
}

TEST_F(PolicyUtilTest, RegionOfEachKind) {
    // Each row gives the kind, then the expected IsGN and IsHW. Exactly one of the two is true for
    // each kind, and Comp_Wifi counts as GN.
    const std::vector<std::tuple<PolicyUrlType, bool, bool>> rows = {{PolicyUrlType::Comp_Wifi, true, false},
                                                                     {PolicyUrlType::Sand_GN, true, false},
                                                                     {PolicyUrlType::Sand_HW, false, true},
                                                                     {PolicyUrlType::Prod_GN, true, false},
                                                                     {PolicyUrlType::Prod_HW, false, true}};
    for (const auto& [kind, gn, hw] : rows) {
        kdvtest::WriteAssetConfig({{"policyUrlType", static_cast<int>(kind)}});
        EXPECT_EQ(PolicyUtil::IsGN(), gn);
        EXPECT_EQ(PolicyUtil::IsHW(), hw);
    }
}
