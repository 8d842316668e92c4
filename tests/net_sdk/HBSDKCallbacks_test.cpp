// The SDK's answers as engine messages to the callback object: records read, login state
// written, host and script events raised, log points sent, follow-up requests made.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "net/sdk/HBSDKCallbackHandler.h"
#include "net/telemetry/LogPointEvent.h"
#include "platform/engine/io/ImageDecoder.h"

using platform::engine::LogType;
using Text = PlatformManager::Text;

namespace {

// One call of the script handler as it arrived. Both fields are optional texts, so an event sent
// without data stays distinct from one with empty data.
struct ScriptEvent {
    Text name;
    Text data;
};

// Each test starts with the callback object made, a recording script handler registered and the
// list of host calls empty. A test then plays an SDK answer through s.Answer and checks flags,
// events, log and follow-up calls.
struct HBSDKCallbacksTest : ::testing::Test {
    sdktest::SdkFixture s;
    PlatformManager* manager = nullptr;
    std::vector<ScriptEvent> events;
    void SetUp() override {
        DebugUtils::SetIntranetMode(true);  // only the callback object: no login at start
        manager = PlatformManager::Instance();
        manager->Init();
        // Switched back before the test body, because the Init that runs again after CallInitFail
        // has to go the full way with login, icon and configuration requests.
        DebugUtils::SetIntranetMode(false);
        // Events are appended in order of arrival, so events.back() is the latest one and
        // events.size() counts all of them since SetUp.
        manager->RegisterEvent(PlatformManager::SDKEventHandler::FromCallable([this](Text name, Text data) {
            events.push_back({std::move(name), std::move(data)});
        }));
        // Init has already told the host the callback object's name. Clearing that call lets the
        // tests count from zero, and a later setGameObjectName would show up as a second
        // registration.
        s.activity->ClearCalls();
    }
    // Counts 60 frames to a second: 0.2 s gives 12 + 2 = 14 frames. The cast truncates, so the two
    // extra frames give the timers some margin.
    void Wait(double seconds) { s.f.Step(static_cast<int>(seconds * 60) + 2); }
};

const char* kLoginEnd = "SDK_LOGIN_OK";

}  // namespace

TEST_F(HBSDKCallbacksTest, LoginSuccessWritesTokenAndFlagBeforeTheHostEventAndNeverLogsTheToken) {
    bool successSeenAtEvent = false;
    // The flag is sampled inside the listener, since a check after the answer could not tell
    // whether it was written before or after the host event.
    CSEventManager::AddListener(CSEventType::OnLoginSDKSuccess,
                                Delegate<>::FromCallable([&] { successSeenAtEvent = manager->IsLoginSuccess; }));
    s.Answer("CallLoginSuccess", R"({"token":"secret-token-1"})");

    EXPECT_TRUE(successSeenAtEvent);
    EXPECT_EQ(manager->mLoginData->token(), "secret-token-1");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "OnLoginSuccess");
    // The handler passes on the parsed record written out again with two-space indentation, not
    // the compact text that came in.
    EXPECT_EQ(events[0].data, "{\n  \"token\": \"secret-token-1\"\n}") << "scripts get the SDK's record";
    EXPECT_TRUE(s.f.log.Contains(LogType::Log, "Engine 收到原生回调：登录成功，"));
    EXPECT_FALSE(s.f.log.Contains("secret-token-1"));
    const auto ends = s.LogPoints(kLoginEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(s.Field(ends[0], "IsSuccess"), "true");
    // A success record has no code key at all, which Field reports as "<absent>". A key that is
    // there without a text would come back as nullopt.
    EXPECT_EQ(s.Field(ends[0], "code"), "<absent>");
}

TEST_F(HBSDKCallbacksTest, LoginEndsThatAreNoSuccessLeaveTheLoginOpen) {
    // The text is not JSON, yet the event arrives, without data: a cancel answer does not depend
    // on its text.
    s.Answer("CallLoginCancel", "ignored");
    EXPECT_TRUE(manager->IsLoginCancel);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "OnLoginCancel");
    EXPECT_FALSE(events[0].data.has_value());

    // Both flags are set to the opposite of what a failed login leaves, so the handler has to
    // write each of them to pass.
    manager->IsLoginSuccess = true;
    manager->IsLoginCancel = false;
    s.Answer("CallLoginFail", R"({"code":"40","msg":"denied"})");
    EXPECT_FALSE(manager->IsLoginSuccess);
    EXPECT_TRUE(manager->IsLoginCancel);
    EXPECT_EQ(events.back().name, "OnLoginFail");
    const auto ends = s.LogPoints(kLoginEnd);
    // The cancel earlier in this test queued no login-end record; the single one belongs to the
    // failure.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(s.Field(ends[0], "IsSuccess"), "false");
    EXPECT_EQ(s.Field(ends[0], "code"), "40");
    EXPECT_EQ(s.Field(ends[0], "msg"), "denied");

    manager->IsLoginCancel = false;
    s.Answer("CallChangeAccountFail", "{}");
    EXPECT_TRUE(manager->IsLoginCancel);
    EXPECT_EQ(events.back().name, "OnChangeAccountFail");
    // An empty object still gives a record, and its unset members are written as null instead of
    // being left out.
    EXPECT_EQ(events.back().data, "{\n  \"code\": null,\n  \"msg\": null\n}");
}

TEST_F(HBSDKCallbacksTest, AccountChangeAfterTheGameStartedSendsNoLogPoint) {
    // Only the log point depends on this flag. The token, the success flag, the host event and the
    // script event come through as before the start of the game.
    GameGlobal::Instance()->IsGameStarted = true;
    int hostEvents = 0;
    CSEventManager::AddListener(CSEventType::OnLoginSDKSuccess, Delegate<>::FromCallable([&] { ++hostEvents; }));
    s.Answer("CallChangeAccountSuccess", R"({"token":"t2"})");
    EXPECT_EQ(manager->mLoginData->token(), "t2");
    EXPECT_TRUE(manager->IsLoginSuccess);
    EXPECT_EQ(hostEvents, 1);
    EXPECT_EQ(events.back().name, "OnChangeAccountSuccess");
    EXPECT_TRUE(s.LogPoints(kLoginEnd).empty());

    // The same answer with the flag off does queue a record, so the empty result above comes from
    // the flag and not from the entry point.
    GameGlobal::Instance()->IsGameStarted = false;
    s.Answer("CallChangeAccountSuccess", R"({"token":"t3"})");
    EXPECT_EQ(s.LogPoints(kLoginEnd).size(), 1u);
}

TEST_F(HBSDKCallbacksTest, LogoutStartsAnAccountChangeAfterAFifthOfASecondUnlessOrderedOff) {
    manager->IsLoginSuccess = true;
    manager->IsLoginKill = true;
    // A logout clears the success and kill flags and sets IsLoginCancel. The account change that
    // follows clears IsLoginCancel again, which is how its start can be seen in the state.
    s.Answer("CallLogoutSuccess");
    EXPECT_FALSE(manager->IsLoginSuccess);
    EXPECT_FALSE(manager->IsLoginKill);
    EXPECT_TRUE(manager->IsLoginCancel);
    EXPECT_EQ(events.back().name, "OnLogoutSuccess");
    EXPECT_FALSE(events.back().data.has_value());
    // Answer has already run one frame, so this makes 6 frames, about 0.1 s and half of the delay.
    s.f.Step(5);
    EXPECT_EQ(s.CallCount("changeAccount"), 0u) << "not before 0.2 s";
    Wait(0.2);
    EXPECT_EQ(s.CallCount("changeAccount"), 1u);
    EXPECT_FALSE(manager->IsLoginCancel);

    // Ordered off within the delay: nothing starts.
    s.Answer("CallLogoutSuccess");
    // The kill flag has to be set before the 0.2 s are over, because ChangeAccount does nothing
    // while it is on. The count then stays at 1 from the first half, and IsLoginCancel stays set,
    // since a started change would have cleared it.
    s.Answer("CallAuthResultCheckFail", R"({"code":"1","msg":"kicked"})");
    EXPECT_TRUE(manager->IsLoginKill);
    EXPECT_EQ(events.back().name, "OnAuthResultCheckFail");
    Wait(0.5);
    EXPECT_EQ(s.CallCount("changeAccount"), 1u);
    EXPECT_TRUE(manager->IsLoginCancel);
}

TEST_F(HBSDKCallbacksTest, FailedInitialisationRunsInitAgainOncePerAnswer) {
    s.Answer("CallInitFail", R"({"code":"9","msg":"no network"})");
    // A second failure before the first retry has run must not be merged with it: two answers lead
    // to two runs of Init.
    s.Answer("CallInitFail", R"({"code":"9","msg":"no network"})");
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "OnInitFail");
    const auto initEnds = s.LogPoints("SDK_INIT_OK");
    ASSERT_EQ(initEnds.size(), 2u);
    EXPECT_EQ(s.Field(initEnds[0], "IsSuccess"), "false");
    EXPECT_EQ(s.Field(initEnds[0], "msg"), "no network");
    // The retry is delayed, so no login may have reached the host in the frames that delivered the
    // answers.
    EXPECT_EQ(s.CallCount("login"), 0u);
    Wait(0.2);
    EXPECT_EQ(s.CallCount("login"), 2u) << "the whole Init, twice";
    EXPECT_EQ(s.CallCount("getAgeAppropriateIcon"), 2u);
    EXPECT_EQ(s.CallCount("getAppConfig"), 2u);
    EXPECT_EQ(s.CallCount("setGameObjectName"), 0u) << "the callback object is made once";
}

TEST_F(HBSDKCallbacksTest, AgeRatingIconAnswers) {
    std::vector<std::string> urls;
    CSEventManager::AddListener(CSEventType::OnAgeAppropriateIconSuccess,
                                Delegate<std::string>::FromCallable([&](std::string url) { urls.push_back(url); }));
    s.Answer("CallAgeAppropriateIconSuccess", R"({"iconUrl":"http://127.0.0.1/icon.png"})");
    // An answer without iconUrl still raises the host event, with an empty string in place of the
    // address.
    s.Answer("CallAgeAppropriateIconSuccess", "{}");
    EXPECT_EQ(urls, (std::vector<std::string>{"http://127.0.0.1/icon.png", ""}));

    // A failure asks for the icon again after a delay. The answer after the game's start must
    // leave the count at 1.
    s.Answer("CallAgeAppropriateIconFail", "{}");
    Wait(0.2);
    EXPECT_EQ(s.CallCount("getAgeAppropriateIcon"), 1u);
    GameGlobal::Instance()->IsGameStarted = true;
    s.Answer("CallAgeAppropriateIconFail", "{}");
    Wait(0.2);
    EXPECT_EQ(s.CallCount("getAgeAppropriateIcon"), 1u) << "the game has started: nothing asked";
    // Icon answers go to the host's listeners only; the script handler hears neither success nor
    // failure.
    EXPECT_TRUE(events.empty());
}

TEST_F(HBSDKCallbacksTest, ExitDialogAnswers) {
    s.Answer("CallExitCancel", R"({"code":"0","msg":"stay"})");
    // Checked between the two answers, so that the quit request can only come from the
    // confirmation.
    EXPECT_FALSE(s.f.engine->application().quitRequested);
    EXPECT_TRUE(s.f.log.Contains("收到原生回调：取消退出游戏，"));
    s.Answer("CallExitConfirm");
    EXPECT_TRUE(s.f.engine->application().quitRequested);
    EXPECT_TRUE(events.empty());
}

TEST_F(HBSDKCallbacksTest, PaymentsAndProductQueriesReachTheScripts) {
    s.Answer("CallPaySuccess", R"({"moid":"m-1","dext":"x"})");
    EXPECT_EQ(events.back().name, "OnPaySuccess");
    EXPECT_EQ(events.back().data, "{\n  \"moid\": \"m-1\",\n  \"dext\": \"x\"\n}");
    s.Answer("CallPayFail", R"({"code":"2"})");
    EXPECT_EQ(events.back().name, "OnPayFail");

    // The answer maps product ids to their details, so the tests look up "gem" in the text that
    // reaches the scripts.
    s.Answer("CallQueryProductDetailsSuccess", R"({"gem":{"productId":"gem","priceStr":"$1"}})");
    EXPECT_EQ(events.back().name, "requireItemPriceSuccess");
    const auto details = hbsdk::HBJson::Parse(*events.back().data);
    // Two members went in and six come out: the details are written from a full record, including
    // the members the answer did not give.
    EXPECT_EQ(details["gem"].size(), 6u);
    EXPECT_EQ(details["gem"]["priceStr"], "$1");
    s.Answer("CallQueryProductDetailsFail", R"({"code":"5","msg":"offline"})");
    EXPECT_EQ(events.back().name, "requireItemPriceFail");
    // Four answers make four events, so no entry point raises its event twice.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(HBSDKCallbacksTest, AnswersThatOnlyLog) {
    // Each text is matched as a part of the logged line. What follows a full-width comma is left
    // open here and checked in full for one case after the loop.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"CallInitSuccess", "收到原生回调：初始化成功"},
        {"CallShareSuccess", "收到原生回调：分享成功"},
        {"CallShareFail", "收到原生回调：分享失败，"},
        {"CallShareCancel", "收到原生回调：取消分享"},
        {"CallPerformFeatureSuccess", "收到原生回调：调用扩展方法成功，"},
        {"CallPerformFeatureFail", "收到原生回调：调用扩展方法失败，"},
        {"CallLogoutFail", "收到原生回调：注销账号失败，"},
        {"CallAuthResultCheckSuccess", "收到原生回调：无需踢下线"},
        {"CallRewardedAdSuccess", "收到原生回调：观看激励广告成功"},
        {"CallRewardedAdFail", "收到原生回调：观看激励广告失败，"},
        {"CallRewardedAdCancel", "收到原生回调：取消观看激励广告"},
        {"CallAppReviewSuccess", "收到原生回调：应用内评价成功"},
        {"CallAppReviewFail", "收到原生回调：应用内评价失败，"},
        {"CallLiveVideoOpenSuccess", "收到原生回调：打开直播成功"},
        {"CallLiveVideoOpenFail", "收到原生回调：打开直播失败，"},
        {"CallLiveVideoCloseSuccess", "收到原生回调：关闭直播成功"},
        {"CallLiveVideoCloseFail", "收到原生回调：关闭直播失败，"},
        {"CallLiveVideoVoiceChange", "收到原生回调：直播声音发生变化了，"},
        {"CallLiveRadioOpenSuccess", "收到原生回调：打开电台成功"},
        {"CallLiveRadioOpenFail", "收到原生回调：打开电台失败，"},
        {"CallLiveRadioCloseSuccess", "收到原生回调：关闭电台成功"},
        {"CallLiveRadioCloseFail", "收到原生回调：关闭电台失败，"},
        {"CallLiveRadioVoiceChange", "收到原生回调：电台声音发生变化了，"},
    };
    for (const auto& [entryPoint, text] : cases) {
        // Without the clearing, a line logged for an earlier entry point could satisfy a later
        // check.
        s.f.log.Clear();
        // One JSON holds the members that the different records read. Members foreign to a record
        // do not keep its handler from logging.
        s.Answer(entryPoint, R"({"type":"share","code":"1","msg":"m","voiceEnable":"true"})");
        EXPECT_TRUE(s.f.log.Contains(LogType::Log, std::string("Engine ") + text)) << entryPoint;
    }
    s.Answer("CallLiveRadioVoiceChange", R"({"voiceEnable":"false"})");
    EXPECT_TRUE(s.f.log.Contains("收到原生回调：电台声音发生变化了，{\n  \"voiceEnable\": \"false\"\n}"));
    EXPECT_TRUE(events.empty());
    // The flags start as false in a fresh manager, so this shows that none of the entry points
    // above touches the login state.
    EXPECT_FALSE(manager->IsLoginSuccess || manager->IsLoginCancel || manager->IsLoginKill);
}

TEST_F(HBSDKCallbacksTest, MalformedJsonChangesNothingAndIsLoggedByTheDispatch) {
    // Three ways to be wrong: broken syntax, valid JSON that is no object, and an object whose
    // members have the wrong type.
    for (const char* bad : {"{not json", "[1]", R"({"token":["a"],"code":["a"]})"}) {
        s.Answer("CallLoginSuccess", bad);
        s.Answer("CallAuthResultCheckFail", bad);
    }
    EXPECT_FALSE(manager->IsLoginSuccess);
    EXPECT_FALSE(manager->IsLoginKill);
    EXPECT_FALSE(manager->mLoginData->token().has_value());
    EXPECT_TRUE(events.empty());
    // Three texts sent to two entry points each make six exceptions, so every bad answer is logged
    // once.
    EXPECT_EQ(s.f.log.Count(LogType::Exception), 6u);
    // Parsing comes before the handler's own log line and before its writes, so a refused answer
    // leaves no half-done state.
    EXPECT_FALSE(s.f.log.Contains("收到原生回调"));
    // The next answer still arrives.
    s.Answer("CallLoginSuccess", R"({"token":"t"})");
    EXPECT_TRUE(manager->IsLoginSuccess);
}

TEST_F(HBSDKCallbacksTest, AnEmptyTextGivesNoRecordAndTheHandlerCarriesOn) {
    // An empty text counts as no record, unlike the malformed texts, which throw. Login still
    // succeeds, the token stays unset and the scripts get the JSON text null.
    s.Answer("CallLoginSuccess", "");
    EXPECT_TRUE(manager->IsLoginSuccess);
    EXPECT_FALSE(manager->mLoginData->token().has_value());
    EXPECT_EQ(events.back().data, "null");
    // An absent text is handled like an empty one, and the log point is still queued.
    s.Answer("CallLoginFail", std::nullopt);
    const auto ends = s.LogPoints(kLoginEnd);
    ASSERT_EQ(ends.size(), 2u);
    // Here the code key is in the record but has no text. Were the key not there, Field would
    // return "<absent>", which has a value.
    EXPECT_FALSE(s.Field(ends[1], "code").has_value());
}

TEST_F(HBSDKCallbacksTest, UnknownCallbackNamesAndObjectsAreOnlyWarnedAbout) {
    s.Answer("CallSomethingNew", "{}");
    EXPECT_TRUE(s.f.log.Contains(LogType::Warning, "SendMessage CallSomethingNew has no receiver"));
    // Sent through the bridge directly, because Answer addresses the SDK's own callback object.
    // Delivery waits for the next frame, hence the Step after it.
    platform::device::AndroidBridge::Current().SendMessage("NoSuchObject", "CallLoginSuccess", "{}");
    s.f.Step();
    EXPECT_TRUE(s.f.log.Contains(LogType::Warning, "SendMessage: no object named NoSuchObject"));
    EXPECT_FALSE(manager->IsLoginSuccess);
    EXPECT_TRUE(events.empty());
}

TEST_F(HBSDKCallbacksTest, AnEventWithoutAScriptHandlerStillChangesTheState) {
    // Takes away the handler that SetUp registered, so that state and host events have to work
    // without a script listening.
    manager->RegisterEvent(nullptr);
    int hostEvents = 0;
    CSEventManager::AddListener(CSEventType::OnLoginSDKSuccess, Delegate<>::FromCallable([&] { ++hostEvents; }));
    s.Answer("CallLoginSuccess", R"({"token":"t"})");
    EXPECT_TRUE(manager->IsLoginSuccess);
    EXPECT_EQ(hostEvents, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(HBSDKCallbacksTest, ScreenshotSendsOnePngOfTheWholeScreen) {
    // Sizes that differ from each other would reveal swapped sides or a shot of only part of the
    // screen.
    s.f.engine->screen().width = 64;
    s.f.engine->screen().height = 48;
    s.Answer("CallScreenshot", "whatever");
    const auto calls = s.activity->CallsOf("screenshotNotify");
    ASSERT_EQ(calls.size(), 1u);
    // The picture must be passed as raw bytes; std::get throws if the argument holds another type.
    const auto& bytes = std::get<std::vector<uint8_t>>(calls[0].arguments.at(0));
    std::string error;
    const auto picture =
        platform::engine::ImageDecoder::DecodePng(std::string(bytes.begin(), bytes.end()), "shot", &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 64);
    EXPECT_EQ(picture->height(), 48);
}
