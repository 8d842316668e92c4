// The platform manager: start-up of the publisher services, the account operations and the
// script event handler.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "platform/engine/scene/SceneObject.h"

using sdktest::TextOf;
using Text = PlatformManager::Text;

namespace {

struct PlatformManagerTest : ::testing::Test {
    sdktest::SdkFixture s;
    // Has to stay declared after the fixture, whose constructor resets the manager. Members are
    // initialised in declaration order, so Instance() is asked for only after that reset.
    PlatformManager* manager = PlatformManager::Instance();
    size_t LoginStarts() const { return s.LogPoints("SDK_LOGIN").size(); }
};

}  // namespace

TEST_F(PlatformManagerTest, InitCreatesTheCallbackObjectOnceAndAsksAgainEachTime) {
    // The empty partnerId and the absent token are both deliberate: the first has to be copied as
    // an empty text, the second has to stay unset after Init.
    s.activity->SetAnswer("getAppConfig", std::string(R"({"gameId":"g-1","partnerId":"","refer":"ads"})"));
    manager->Init();
    manager->Init();
    // Naming the callback object happens once, while login, icon and configuration are requested
    // by each of the two Init calls.
    EXPECT_EQ(s.CallCount("setGameObjectName"), 1u);
    EXPECT_EQ(TextOf(s.activity->CallsOf("setGameObjectName")[0].arguments.at(0)), "HBSDKEventHandler");
    auto* handlerObject = platform::engine::SceneObject::Find("HBSDKEventHandler");
    ASSERT_NE(handlerObject, nullptr);
    EXPECT_EQ(handlerObject->transform().parent(), nullptr) << "not under the global root";
    EXPECT_EQ(s.CallCount("login"), 2u);
    EXPECT_EQ(s.CallCount("getAgeAppropriateIcon"), 2u);
    EXPECT_EQ(s.CallCount("getAppConfig"), 2u);
    EXPECT_EQ(LoginStarts(), 2u);
    EXPECT_EQ(manager->mLoginData->gameId(), "g-1");
    EXPECT_EQ(manager->mLoginData->partnerId(), "") << "empty texts are copied too";
    EXPECT_EQ(manager->mLoginData->refer(), "ads");
    EXPECT_FALSE(manager->mLoginData->token().has_value());
}

TEST_F(PlatformManagerTest, AFailingListenerRegistrationNeitherStopsInitNorMakesASecondObjectOnRetry) {
    s.activity->SetFailure("setGameObjectName", "no such object");
    // The failure is reported on standard output, so the capture has to start before the first
    // Init and is ended by GetCapturedStdout.
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(manager->Init());
    EXPECT_NO_THROW(manager->Init());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no such object"), std::string::npos) << "logged";
    size_t handlerObjects = 0;
    // Objects already marked for destruction can still be in the engine's list, so they are not
    // counted.
    for (const auto& obj : platform::engine::Engine::Current().objects())
        if (obj->name() == "HBSDKEventHandler" && !obj->IsDestroying()) ++handlerObjects;
    EXPECT_EQ(handlerObjects, 1u);
    // The activity records a call even when it fails. A count of 1 therefore means that the second
    // Init did not try the registration again.
    EXPECT_EQ(s.CallCount("setGameObjectName"), 1u) << "the stored service is not registered again";
    EXPECT_EQ(s.CallCount("login"), 2u) << "the login still starts";
    EXPECT_EQ(LoginStarts(), 2u);
}

TEST_F(PlatformManagerTest, IntranetModeOnlyCreatesTheCallbackObject) {
    DebugUtils::SetIntranetMode(true);
    manager->Init();
    EXPECT_EQ(s.CallCount("setGameObjectName"), 1u);
    // Counts calls of every name, so the naming of the callback object is the only thing the host
    // hears in this mode.
    EXPECT_EQ(s.activity->calls().size(), 1u);
    EXPECT_FALSE(manager->IsLoginSuccess || manager->IsLoginCancel || manager->IsLoginKill);
    EXPECT_TRUE(LogPointManager::Instance().mLogQueue.empty());
}

TEST_F(PlatformManagerTest, LoginAndAccountChangeWaitWhileOrderedOff) {
    // With the kill flag on, both operations return before the host call, before the telemetry and
    // before they clear IsLoginCancel.
    manager->IsLoginCancel = true;
    manager->IsLoginKill = true;
    manager->Login();
    manager->ChangeAccount();
    EXPECT_TRUE(s.activity->calls().empty());
    EXPECT_EQ(LoginStarts(), 0u);
    EXPECT_TRUE(manager->IsLoginCancel);

    manager->IsLoginKill = false;
    manager->Login();
    EXPECT_FALSE(manager->IsLoginCancel);
    EXPECT_EQ(LoginStarts(), 1u);
    // Login has just cleared the flag, so it is set again to show that ChangeAccount clears it by
    // itself.
    manager->IsLoginCancel = true;
    manager->ChangeAccount();
    EXPECT_FALSE(manager->IsLoginCancel);
    EXPECT_EQ(s.CallCount("login"), 1u);
    EXPECT_EQ(s.CallCount("changeAccount"), 1u);
}

TEST_F(PlatformManagerTest, DialogsAndIconGoToTheirHostMethods) {
    manager->AgeAppropriateIcon();
    manager->ClickAppropriateIcon();
    manager->UserAgreement();
    manager->QuitGame();
    // Comparing the whole list checks the order and rules out additional calls, which counts for
    // each method would not.
    std::vector<std::string> methods;
    for (const auto& call : s.activity->calls()) methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"getAgeAppropriateIcon", "showAgeAppropriateDialog",
                                                 "showUserAgreementDialog", "showExitDialog"}));
}

TEST_F(PlatformManagerTest, ChannelAndGameIdAreFetchedOnEveryCall) {
    // No answer is set yet, so there is no configuration and "undefine" is returned. A
    // configuration that merely lacks partnerId gives an empty text instead.
    EXPECT_EQ(manager->GetChannelId(), "undefine");
    EXPECT_EQ(manager->GetGameId(), "undefine");
    manager->GetAppConfig();
    EXPECT_FALSE(manager->mLoginData->gameId().has_value()) << "no configuration changes nothing";

    s.activity->SetAnswer("getAppConfig", std::string(R"({"gameId":"g-2"})"));
    EXPECT_EQ(manager->GetChannelId(), "") << "a configuration without partnerId";
    EXPECT_EQ(manager->GetGameId(), "g-2");
    s.activity->SetAnswer("getAppConfig", std::string(R"({"gameId":"g-3","partnerId":"p-3"})"));
    EXPECT_EQ(manager->GetChannelId(), "p-3");
    // Nothing is cached: three calls before the first answer was set, two with g-2 and one with
    // g-3 make six.
    EXPECT_EQ(s.CallCount("getAppConfig"), 6u);
}

TEST_F(PlatformManagerTest, RequestItemPriceSendsTheIdsInOrderOrRefusesTheText) {
    manager->RequestItemPrice(R"(["gem_2","gem_1"])");
    // The JSON text null is accepted and reaches the host as null.
    manager->RequestItemPrice("null");
    const auto calls = s.activity->CallsOf("queryProductDetails");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(TextOf(calls[0].arguments.at(0)), "[\n  \"gem_2\",\n  \"gem_1\"\n]");
    EXPECT_EQ(TextOf(calls[1].arguments.at(0)), "null");
    // Refused are an empty text, a number among the ids, an object, a cut-off array and a bare
    // string. The count after the loop shows that each is refused before the host is called.
    for (const char* bad : {"", "[1]", "{\"a\":1}", "[\"a\"", "\"gem\""})
        EXPECT_ANY_THROW(manager->RequestItemPrice(bad)) << bad;
    EXPECT_EQ(s.CallCount("queryProductDetails"), 2u);
}

TEST_F(PlatformManagerTest, EncodeUrlEscapesAQueryValue) {
    // A space becomes a plus sign, and ~ and ' are escaped although many encoders leave them.
    // Other characters are escaped for each UTF-8 byte, so 中 gives three escapes. Null stays null
    // and does not turn into an empty text.
    const std::vector<std::pair<Text, Text>> cases = {
        {"abcXYZ019-_.!*()", "abcXYZ019-_.!*()"},
        {"a b", "a+b"},
        {"a&b=c/d?e~'", "a%26b%3Dc%2Fd%3Fe%7E%27"},
        {"中", "%E4%B8%AD"},
        {"", ""},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PlatformManager::EncodeUrl(in), out) << in.value_or("<null>");
}

TEST_F(PlatformManagerTest, FreeSpaceIsTheDataFoldersFreeStorage) {
    auto& device = s.f.engine->device();
    // Sizes are rounded down to whole units of 1048576 bytes: one byte less gives 0, and 3 units
    // plus 5 bytes give 3. The last case would be 2^62 / 2^20 = 2^42.
    const struct {
        int64_t bytes;
        int mb;
    } cases[] = {
        {0, 0},
        {1048575, 0},
        {1048576, 1},
        {int64_t{3} * 1048576 + 5, 3},
        {int64_t{5000} * 1048576, 5000},
        {(int64_t{1} << 62), PlatformManager::kFreeSpaceUnknownMb},  // beyond an int: capped
    };
    for (const auto& c : cases) {
        device.freeDiskBytes = c.bytes;
        EXPECT_EQ(PlatformManager::GetFreeSpaceInMb(), c.mb) << c.bytes;
    }
}

TEST_F(PlatformManagerTest, OneScriptHandlerReceivesTheEvents) {
    manager->EventSDKHandler("OnPaySuccess", "{}");  // none registered: nothing happens
    std::vector<std::pair<Text, Text>> first;
    std::vector<std::pair<Text, Text>> second;
    manager->RegisterEvent(
        PlatformManager::SDKEventHandler::FromCallable([&](Text n, Text d) { first.emplace_back(n, d); }));
    manager->EventSDKHandler("OnPaySuccess", "{}");
    // Registering replaces the earlier handler, so the first list stays at one entry. That entry
    // is the second OnPaySuccess; the one sent before any handler existed is not delivered later.
    manager->RegisterEvent(
        PlatformManager::SDKEventHandler::FromCallable([&](Text n, Text d) { second.emplace_back(n, d); }));
    manager->EventSDKHandler("OnLogoutSuccess", std::nullopt);
    manager->RegisterEvent(nullptr);
    manager->EventSDKHandler("OnPayFail", "{}");
    EXPECT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].first, "OnLogoutSuccess");
    EXPECT_FALSE(second[0].second.has_value());
}
