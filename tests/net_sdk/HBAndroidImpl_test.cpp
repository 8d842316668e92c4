// The outgoing half of the SDK bridge: each operation's host method, its arguments and result.
#include <gtest/gtest.h>

#include <functional>

#include "SdkTestSupport.h"
#include "net/sdk/HBSDK.h"
#include "net/sdk/HBSDKCallbackHandler.h"

using namespace hbsdk;
using platform::device::AndroidActivity;
using platform::engine::LogType;
using sdktest::TextOf;

namespace {

struct HBAndroidImplTest : ::testing::Test {
    sdktest::SdkFixture s;
    AndroidActivity& activity() { return *s.activity; }
    // Use it right after a single operation on an empty record. EXPECT does not stop the test, so
    // an empty Call is returned when nothing was recorded, because front() on an empty list would
    // be undefined.
    AndroidActivity::Call OnlyCall() {
        const auto calls = activity().calls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? AndroidActivity::Call{} : calls.front();
    }
};

// The shapes an argument list can take: no argument at all, one argument holding an empty text, or
// one holding an indented JSON object. None and EmptyText differ for the host, since its method is
// called with a different number of arguments.
enum class Kind { None, EmptyText, Json };
struct Case {
    const char* method;
    Kind kind;
    // Many of these capture the test's records by reference, so a Case must not outlive the test
    // body that built it.
    std::function<void()> call;
};

}  // namespace

TEST_F(HBAndroidImplTest, EveryOperationCallsItsHostMethodWithItsArgumentKind) {
    HBRoleInfo role;
    role.roleId = "r-1";
    // This value needs 41 bits, so a 32-bit step anywhere on the way to the JSON would change it;
    // the end of the test compares it in full.
    role.roleCreateTime = 1700000000123;
    HBLocaleInfo locale = HBLocaleInfo::JAPANESE;
    HBGameHallBoardInfo board;
    board.boardId = 4;
    HBAppReviewInfo review;
    HBCustomEventInfo custom;
    HBInitInfo init;
    // One row for each operation: the host method expected, the argument shape, and the call that
    // should cause it. A new operation with one of these shapes needs just a new row. Operations
    // that refuse records or send other argument forms have their own tests below.
    const std::vector<Case> cases = {
        {"getSDKType", Kind::None, [] { HBSDK::GetSDKType(); }},
        {"init", Kind::Json, [&] { HBSDK::Init(&init); }},
        {"login", Kind::EmptyText, [] { HBSDK::Login(); }},
        {"changeAccount", Kind::EmptyText, [] { HBSDK::ChangeAccount(); }},
        {"logout", Kind::EmptyText, [] { HBAndroidImpl::GetInstance()->Logout(); }},
        {"createRole", Kind::Json, [&] { HBSDK::CreateRole(&role); }},
        {"upgradeRole", Kind::Json, [&] { HBSDK::UpgradeRole(&role); }},
        {"submitRole", Kind::Json, [&] { HBSDK::SubmitRole(&role); }},
        {"getAppConfig", Kind::None, [] { HBSDK::GetAppConfig(); }},
        {"showExitDialog", Kind::EmptyText, [] { HBSDK::ShowExitDialog(); }},
        {"showUserAgreementDialog", Kind::EmptyText, [] { HBSDK::ShowUserAgreementDialog(); }},
        {"getAgeAppropriateIcon", Kind::None, [] { HBSDK::GetAgeAppropriateIcon(); }},
        {"showAgeAppropriateDialog", Kind::EmptyText, [] { HBSDK::ShowAgeAppropriateDialog(); }},
        {"showAuthResultCheckDialog", Kind::EmptyText, [] { HBSDK::ShowAuthResultCheckDialog(); }},
        {"performFeatureBBS", Kind::EmptyText, [] { HBSDK::PerformFeatureBBS(); }},
        {"performFeatureVPlayer", Kind::EmptyText, [] { HBSDK::PerformFeatureVPlayer(); }},
        {"manageAccount", Kind::EmptyText, [] { HBSDK::ManageAccount(); }},
        {"openCustomerService", Kind::EmptyText, [] { HBSDK::OpenCustomerService(); }},
        {"reportCustomEvent", Kind::Json, [&] { HBSDK::ReportCustomEvent(&custom); }},
        {"showGameHallHome", Kind::EmptyText, [] { HBSDK::ShowGameHallHome(); }},
        {"showGameHallBanner", Kind::EmptyText, [] { HBSDK::ShowGameHallBanner(); }},
        {"showGameHallBoard", Kind::Json, [&] { HBSDK::ShowGameHallBoard(&board); }},
        {"setSDKLanguage", Kind::Json, [&] { HBSDK::SetSDKLanguage(&locale); }},
        {"startAppReview", Kind::Json, [&] { HBSDK::StartAppReview(&review); }},
        {"gameInitStart", Kind::EmptyText, [] { HBSDK::GameInitStart(); }},
        {"gameInitSuccess", Kind::EmptyText, [] { HBSDK::GameInitSuccess(); }},
        {"gameSplashScreenStart", Kind::EmptyText, [] { HBSDK::GameSplashScreenStart(); }},
        {"gameSplashScreenSuccess", Kind::EmptyText, [] { HBSDK::GameSplashScreenSuccess(); }},
        {"gameHotfixStart", Kind::EmptyText, [] { HBSDK::GameHotfixStart(); }},
        {"gameHotfixSuccess", Kind::EmptyText, [] { HBSDK::GameHotfixSuccess(); }},
        {"gameServerPageSuccess", Kind::EmptyText, [] { HBSDK::GameServerPageSuccess(); }},
        {"gameRolePageSuccess", Kind::EmptyText, [] { HBSDK::GameRolePageSuccess(); }},
        {"roleLogout", Kind::Json, [&] { HBSDK::RoleLogout(&role); }},
        {"completeTutorial", Kind::Json, [&] { HBSDK::CompleteTutorial(&role); }},
        {"getUserInfo", Kind::None, [] { HBSDK::GetUserInfo(); }},
        {"openVideoLive", Kind::EmptyText, [] { HBSDK::OpenVideoLive(); }},
        {"closeVideoLive", Kind::EmptyText, [] { HBSDK::CloseVideoLive(); }},
        {"openRadioLive", Kind::EmptyText, [] { HBSDK::OpenRadioLive(); }},
        {"closeRadioLive", Kind::EmptyText, [] { HBSDK::CloseRadioLive(); }},
    };
    for (const auto& c : cases) {
        // Without this, OnlyCall would count the calls of earlier rows too.
        activity().ClearCalls();
        c.call();
        const auto call = OnlyCall();
        EXPECT_EQ(call.method, c.method);
        switch (c.kind) {
            case Kind::None: EXPECT_TRUE(call.arguments.empty()) << c.method; break;
            case Kind::EmptyText:
                // The index on the next line would be out of range without an argument. A failed
                // ASSERT ends the whole test, so the remaining rows are not run.
                ASSERT_EQ(call.arguments.size(), 1u) << c.method;
                EXPECT_EQ(TextOf(call.arguments[0]), "") << c.method;
                break;
            case Kind::Json:
                ASSERT_EQ(call.arguments.size(), 1u) << c.method;
                // An object with members starts with a brace and a line break when indented. A
                // missing record would be sent as "null" and fail here, so this tells a real
                // record from none without comparing every member.
                EXPECT_EQ(TextOf(call.arguments[0]).substr(0, 2), "{\n") << c.method;
                break;
        }
    }
    activity().ClearCalls();
    // The table checked the shape alone; this reads the text back to see that the values set above
    // really travel.
    HBSDK::SubmitRole(&role);
    const auto sent = HBJson::Parse(TextOf(OnlyCall().arguments[0]));
    EXPECT_EQ(sent["roleId"], "r-1");
    EXPECT_EQ(sent["roleCreateTime"], 1700000000123);
}

TEST_F(HBAndroidImplTest, RecordsAreRefusedBeforeTheCallOrSentAsNull) {
    HBSDK::Pay(nullptr);
    HBSDK::Share(nullptr);
    HBSDK::CreateRole(nullptr);
    HBSDK::UpgradeRole(nullptr);
    HBSDK::SubmitRole(nullptr);
    HBWebUrlInfo emptyUrl;
    // An empty address is treated like a missing record: each of the two attempts writes the same
    // line, hence the count of 2 below.
    emptyUrl.url = "";
    HBSDK::OpenWebUrl(&emptyUrl);
    HBSDK::OpenWebUrl(nullptr);
    HBRoleInfo role;
    // SelectRole makes no host call even with a record present, so it belongs in this group.
    HBSDK::SelectRole(&role);
    EXPECT_TRUE(activity().calls().empty());
    for (const char* message :
         {"调用支付失败，订单信息为空", "调用分享失败，分享信息为空", "调用创建角色失败，角色信息为空",
          "调用升级角色失败，角色信息为空", "调用角色进服失败，角色信息为空"})
        EXPECT_TRUE(s.f.log.Contains(LogType::Error, message)) << message;
    EXPECT_EQ(s.f.log.CountContaining("调用打开链接失败，链接为空"), 2u);

    // These four take the other way: a missing record or collection still reaches the host, as the
    // text "null". The loop would also pass with no calls at all, so the count after it is what
    // proves that all four were made.
    HBSDK::PerformFeature(nullptr);
    HBSDK::ReportCustomEvent(nullptr);
    HBSDK::ShowRewardedAd(std::nullopt);
    HBSDK::QueryProductDetails(std::nullopt);
    for (const auto& call : activity().calls()) EXPECT_EQ(TextOf(call.arguments.at(0)), "null") << call.method;
    EXPECT_EQ(activity().calls().size(), 4u);

    // With their key member filled in, the same two operations do reach the host, which shows that
    // the refusals above depend on the record.
    activity().ClearCalls();
    HBPayInfo pay;
    pay.productId = "gem";
    HBSDK::Pay(&pay);
    HBWebUrlInfo page;
    page.url = "https://127.0.0.1/notice";
    HBSDK::OpenWebUrl(&page);
    ASSERT_EQ(activity().calls().size(), 2u);
    EXPECT_EQ(HBJson::Parse(TextOf(activity().calls()[0].arguments[0]))["productId"], "gem");
    EXPECT_EQ(activity().calls()[1].method, "openWebUrl");
}

TEST_F(HBAndroidImplTest, CollectionsAndBytesTravelInTheirOwnForm) {
    // The expected texts keep the order given here: "placement" stays before "extra" and "b"
    // before "a", so nothing is sorted on the way. A map entry without a value is written as null
    // and not left out.
    HBSDK::ShowRewardedAd(TextMap{{"placement", "shop"}, {"extra", std::nullopt}});
    HBSDK::QueryProductDetails(std::vector<std::string>{"b", "a"});
    // 0 and 255 would suffer if the bytes were handled as text: a zero ends a C string, and 255
    // never occurs in UTF-8. std::get throws if the argument is held in any form but a byte
    // vector.
    const std::vector<uint8_t> bytes{0, 1, 255};
    HBSDK::WriteBytesToFile("shot.png", bytes);
    HBSDK::ScreenshotNotify(bytes);
    const auto calls = activity().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(TextOf(calls[0].arguments[0]), "{\n  \"placement\": \"shop\",\n  \"extra\": null\n}");
    EXPECT_EQ(TextOf(calls[1].arguments[0]), "[\n  \"b\",\n  \"a\"\n]");
    ASSERT_EQ(calls[2].arguments.size(), 2u);
    EXPECT_EQ(TextOf(calls[2].arguments[0]), "shot.png");
    EXPECT_EQ(std::get<std::vector<uint8_t>>(calls[2].arguments[1]), bytes);
    EXPECT_EQ(calls[3].method, "screenshotNotify");
    EXPECT_EQ(std::get<std::vector<uint8_t>>(calls[3].arguments.at(0)), bytes);
}

TEST_F(HBAndroidImplTest, ResultsAndTheirDefaults) {
    // Only 1 and 2 name a known type. The values on either side of them, a negative one and an
    // answer holding no value all fall back to unknown, as does the failed call after the loop.
    for (const auto& [answer, type] :
         std::vector<std::pair<AndroidActivity::Answer, HBSDKType>>{{1, HBSDKType::SDK_TYPE_CHINA},
                                                                    {2, HBSDKType::SDK_TYPE_OVERSEAS},
                                                                    {0, HBSDKType::SDK_TYPE_UNKNOWN},
                                                                    {3, HBSDKType::SDK_TYPE_UNKNOWN},
                                                                    {-1, HBSDKType::SDK_TYPE_UNKNOWN},
                                                                    {std::monostate{}, HBSDKType::SDK_TYPE_UNKNOWN}}) {
        activity().SetAnswer("getSDKType", answer);
        EXPECT_EQ(HBSDK::GetSDKType(), type);
    }
    activity().SetFailure("getSDKType", "no such method");
    EXPECT_EQ(HBSDK::GetSDKType(), HBSDKType::SDK_TYPE_UNKNOWN);

    // No text, a JSON null, an array and broken text all give a null config and not an exception;
    // callers have one case to check.
    for (const std::string empty : {"", "null", "[1]", "not json"}) {
        activity().SetAnswer("getAppConfig", empty);
        EXPECT_EQ(HBSDK::GetAppConfig(), nullptr) << empty;
    }
    // PARTNERID fills partnerId although the case differs, and refer, absent from the answer,
    // reads as an empty text.
    activity().SetAnswer("getAppConfig", std::string(R"({"gameId":"g1","PARTNERID":"p2"})"));
    const auto config = HBSDK::GetAppConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->gameId, "g1");
    EXPECT_EQ(config->partnerId, "p2");
    EXPECT_EQ(config->refer, "");

    // GetUserInfo shares just the empty-text case with GetAppConfig. Broken text and a failed host
    // call both leave it as exceptions, so its callers need a handler where those of GetAppConfig
    // do not.
    activity().SetAnswer("getUserInfo", std::string(""));
    EXPECT_EQ(HBSDK::GetUserInfo(), nullptr);
    activity().SetAnswer("getUserInfo", std::string(R"({"userId":"u-1","loginType":"guest"})"));
    ASSERT_TRUE(HBSDK::GetUserInfo());
    EXPECT_EQ(HBSDK::GetUserInfo()->userId, "u-1");
    activity().SetAnswer("getUserInfo", std::string("{broken"));
    EXPECT_THROW(HBSDK::GetUserInfo(), HBJsonError) << "no guard: the reading error reaches the caller";
    activity().SetFailure("getUserInfo", "platform failure");
    EXPECT_THROW(HBSDK::GetUserInfo(), platform::device::AndroidCallError);

    activity().SetAnswer("writeBytesToFile", std::string("/sdcard/shot.png"));
    EXPECT_EQ(HBSDK::WriteBytesToFile("shot.png", {}), "/sdcard/shot.png");
    // The caller sees a failed write only as an empty path; the reason goes to standard output,
    // which is why the output is captured around the call.
    activity().SetFailure("writeBytesToFile", "disk full");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(HBSDK::WriteBytesToFile("shot.png", {}), "");
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("disk full"), std::string::npos);

    activity().SetAnswer("setSDKLanguage", true);
    EXPECT_TRUE(HBSDK::SetSDKLanguage(&HBLocaleInfo::GERMAN));
    // The failure takes the place of the true answer set above, and the caller gets false, the
    // same as for a host that declines.
    activity().SetFailure("setSDKLanguage", "refused");
    EXPECT_FALSE(HBSDK::SetSDKLanguage(&HBLocaleInfo::GERMAN));

    // Login returns nothing, so a failed host call must simply not escape to the caller.
    activity().SetFailure("login", "no such method");
    EXPECT_NO_THROW(HBSDK::Login());
}

TEST_F(HBAndroidImplTest, SetListenerNamesTheListenersObjectOrRefusesNone) {
    HBSDK::SetListener(nullptr);
    EXPECT_TRUE(activity().calls().empty());
    EXPECT_TRUE(s.f.log.Contains(LogType::Error, "set HBSDKListener error, listener is null"));
    EXPECT_EQ(s.f.log.entries().size(), 1u) << "only the listener error";

    auto* object = platform::engine::SceneObject::Create("SdkAnswers");
    // The host is told the name of the scene object that carries the listener, not the listener
    // itself, so the component has to sit on a named object.
    platform::engine::Ref<hbsdk::HBSDKListener> listener(object->AddComponent<HBSDKCallbackHandler>());
    HBSDK::SetListener(listener);
    const auto call = OnlyCall();
    EXPECT_EQ(call.method, "setGameObjectName");
    EXPECT_EQ(TextOf(call.arguments.at(0)), "SdkAnswers");
    EXPECT_TRUE(s.f.log.Contains(LogType::Log, "gameObject is SdkAnswers"));

    // A failing platform side is written out like every other call; the caller's start-up goes on.
    activity().SetFailure("setGameObjectName", "broken");
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(HBSDK::SetListener(listener));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("broken"), std::string::npos);

    // The Ref variable still exists, but the object behind it is gone. SetListener must treat such
    // a reference like a null one and not read the name of a destroyed object.
    platform::engine::SceneObject::DestroyImmediate(object);
    // The same message was written at the start of the test, so without clearing the log the last
    // check would pass on the old entry.
    s.f.log.Clear();
    HBSDK::SetListener(listener);
    EXPECT_TRUE(s.f.log.Contains(LogType::Error, "set HBSDKListener error, listener is null"));
}

TEST_F(HBAndroidImplTest, WithoutAHostActivityEveryOperationGivesItsDefault) {
    // The activity is removed first and the instance dropped after it, so that the next use starts
    // afresh and finds no activity. In the other order an instance could be made while the old one
    // was still set.
    platform::device::AndroidBridge::Current().SetCurrentActivity(nullptr);
    HBAndroidImpl::ResetForTests();
    auto* object = platform::engine::SceneObject::Create("SdkAnswers");
    HBSDK::SetListener(platform::engine::Ref<hbsdk::HBSDKListener>(object->AddComponent<HBSDKCallbackHandler>()));
    EXPECT_TRUE(s.f.log.Contains(LogType::Error, "setListener error, current activity is null"));
    ::testing::internal::CaptureStdout();
    // From here on each operation gives the same default as after a failed host call: unknown,
    // null, an empty text or false. The output is captured and dropped, since its wording is not
    // under test.
    EXPECT_EQ(HBSDK::GetSDKType(), HBSDKType::SDK_TYPE_UNKNOWN);
    EXPECT_EQ(HBSDK::GetAppConfig(), nullptr);
    EXPECT_EQ(HBSDK::WriteBytesToFile("f", {1}), "");
    EXPECT_FALSE(HBSDK::SetSDKLanguage(&HBLocaleInfo::ENGLISH));
    EXPECT_NO_THROW(HBSDK::Login());
    ::testing::internal::GetCapturedStdout();
    // This one has no default to give, so a missing activity reaches its caller as an exception,
    // as a failed call does.
    EXPECT_THROW(HBSDK::GetUserInfo(), std::runtime_error);
    // The fixture still holds the activity that was removed above, so its record can show that no
    // call found its way there.
    EXPECT_TRUE(activity().calls().empty());
}
