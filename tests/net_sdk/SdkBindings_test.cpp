// The scripts' side: records made and filled in Lua, the facade, the platform manager and its
// event handler.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "net/sdk/HBSDK_lua.h"
#include "net/sdk/PlatformManager_lua.h"
#include "platform/script/ScriptEnv.h"

using sdktest::TextOf;

namespace {

struct SdkBindingsTest : ::testing::Test {
    sdktest::SdkFixture s;
    platform::script::ScriptEnv env;
    // Both bindings go into one environment, since the scripts below use the facade and the
    // platform manager side by side.
    void SetUp() override {
        hbsdk::BindHBSDK(env);
        BindPlatformManager(env);
    }
    // Parses the first argument of the one call to the given host method. A second call fails the
    // check too. With no call at all it returns null, so that the index below is not out of range.
    nlohmann::ordered_json SentJson(const std::string& method) {
        const auto calls = s.activity->CallsOf(method);
        EXPECT_EQ(calls.size(), 1u) << method;
        return calls.empty() ? nullptr : hbsdk::HBJson::Parse(TextOf(calls[0].arguments.at(0)));
    }
};

}  // namespace

TEST_F(SdkBindingsTest, ScriptsFillRecordsAndCallTheFacade) {
    // The record for each call is made and filled in Lua and then read back as the JSON the host
    // received. Pay is called a second time with nil, which must be logged and not sent, because
    // SentJson accepts only one call.
    env.DoString(R"(
        local pay = hbsdk.HBPayInfo.New()
        pay.orderId = "o-1"; pay.money = 6.5; pay.roleLevel = 30
        hbsdk.HBSDK.Pay(pay)
        local share = hbsdk.HBShareInfo.New()
        share.shareType = hbsdk.HBShareType.SHARE_TYPE_LINK
        share.sharePlatform = hbsdk.HBSharePlatform.SHARE_PLATFORM_LINE
        hbsdk.HBSDK.Share(share)
        local feature = hbsdk.HBPerformFeatureInfo.New()
        feature.type = hbsdk.HBPerformFeatureInfo.TYPE_QUERY_BIND_ACCOUNTS_INFO
        hbsdk.HBSDK.PerformFeature(feature)
        local event = hbsdk.HBCustomEventInfo.New()
        event.eventName = "level_up"; event.eventParams = { level = 3, items = { "a", "b" } }
        hbsdk.HBSDK.ReportCustomEvent(event)
        hbsdk.HBSDK.SetSDKLanguage(hbsdk.HBLocaleInfo.New("zh", "Hans", "CN"))
        hbsdk.HBSDK.ShowRewardedAd({ placement = "shop" })
        hbsdk.HBSDK.QueryProductDetails({ "gem" })
        hbsdk.HBSDK.Pay(nil)
        hbsdk.HBSDK.Init()
        PushManager.Instance():Init()
        NotificationManager.Instance():Init()
    )",
                 "sdk");
    const auto pay = SentJson("pay");
    EXPECT_EQ(pay["orderId"], "o-1");
    EXPECT_EQ(pay["money"], 6.5);
    EXPECT_EQ(pay["roleLevel"], 30);
    // Enumeration values cross over as numbers, while the feature type below is a text constant.
    EXPECT_EQ(SentJson("share")["sharePlatform"], 202);
    EXPECT_EQ(SentJson("performFeature")["type"], "remote_1");
    const auto event = SentJson("reportCustomEvent");
    EXPECT_EQ(event["eventParams"]["level"], 3);
    // The nested Lua table arrives as a JSON array counted from 0, so index 1 is its second item.
    EXPECT_EQ(event["eventParams"]["items"][1], "b");
    EXPECT_EQ(SentJson("setSDKLanguage")["script"], "Hans");
    EXPECT_EQ(SentJson("showRewardedAd")["placement"], "shop");
    EXPECT_EQ(SentJson("queryProductDetails")[0], "gem");
    EXPECT_TRUE(s.f.log.Contains("调用支付失败，订单信息为空"));
    // The Init calls of the push and notification managers must not reach the host as further init
    // calls. The facade's own call without an argument sends the text null.
    ASSERT_EQ(s.CallCount("init"), 1u);
    EXPECT_EQ(TextOf(s.activity->CallsOf("init")[0].arguments.at(0)), "null");
}

TEST_F(SdkBindingsTest, ScriptsReadAnswersAndHearTheSdkEvents) {
    s.activity->SetAnswer("getAppConfig", std::string(R"({"gameId":"g-9","partnerId":"p-9"})"));
    s.activity->SetAnswer("getSDKType", 2);
    // Runs before the script so that mLoginData already holds the gameId taken from the
    // configuration answer.
    PlatformManager::Instance()->Init();
    // The list is a global of the environment, so the second script can read what the handler
    // stored in it. The local manager ends with this script and is fetched anew there.
    env.DoString(R"(
        received = {}
        local manager = PlatformManager.Instance()
        manager:RegisterEvent(function(name, data) received[#received + 1] = { name = name, data = data } end)
        local config = hbsdk.HBSDK.GetAppConfig()
        assert(config.partnerId == "p-9" and config.refer == "")
        assert(hbsdk.HBSDK.GetSDKType() == hbsdk.HBSDKType.SDK_TYPE_OVERSEAS)
        assert(manager.mLoginData.gameId == "g-9")
        assert(manager.mLoginData.token == nil)
        assert(manager:GetChannelId() == "p-9")
        assert(PlatformManager.EncodeUrl("a b&c") == "a+b%26c")
        assert(manager.IsLoginSuccess == false)
        manager.mLoginData.userId = "u-1"
        manager.mLoginData.afid = "af"
        manager.AccountUid = "acc-1"
        manager:RequestItemPrice('["gem"]')
    )",
                 "sdk");
    auto* manager = PlatformManager::Instance();
    // Script writes reach the same login record that the native side reads, not a copy.
    EXPECT_EQ(manager->mLoginData->userId(), "u-1");
    EXPECT_EQ(manager->mLoginData->afid, "af");
    EXPECT_EQ(manager->AccountUid, "acc-1");
    EXPECT_EQ(s.CallCount("queryProductDetails"), 1u);

    // The handler gets no data for a cancel, which a script sees as nil and not as an empty
    // string.
    s.Answer("CallLoginCancel");
    s.Answer("CallPayFail", R"({"code":"3","msg":"m"})");
    // The raw string hands \n to Lua as two characters, and Lua turns them into the line breaks of
    // the indented record.
    env.DoString(R"(
        assert(#received == 2)
        assert(received[1].name == "OnLoginCancel" and received[1].data == nil)
        assert(received[2].name == "OnPayFail")
        assert(received[2].data == '{\n  "code": "3",\n  "msg": "m"\n}')
        assert(PlatformManager.Instance().IsLoginCancel == true)
    )",
                 "sdk");
    // The refusal of a bad id list passes through the script call and reaches the caller of
    // DoString as an exception.
    EXPECT_THROW(env.DoString("PlatformManager.Instance():RequestItemPrice('not json')", "sdk"), std::exception);
}
