// Strategy answers a hostile or broken server could send, through the real start scene: each
// fails the strategy state (retried once, then the prompt) or is logged only as far as the
// client reads it.
#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "ui/panels/PromptBoxPanel.h"

using namespace kdvtest;

namespace {

// The answer of `client` with one more member, written as given.
std::string WithMember(const std::string& answer, const std::string& member) {
    return answer.substr(0, answer.size() - 1) + "," + member + "}";
}

std::string DeeplyNested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Runs to the retry prompt: the state failed twice with an error line holding `reason`.
void ExpectFailedTwiceThenPrompted(E2EClient& client, const std::string& reason) {
    ASSERT_TRUE(client.RunUntil(&PromptBoxPanel::IsOpened)) << reason;
    EXPECT_EQ(client.Count("【获取策略配置失败】策略配置无法解析：" + reason), 2u) << reason;
    EXPECT_EQ(client.Count("【超过重试次数】GetPolicy"), 1u) << reason;
    EXPECT_EQ(client.Count("【获取策略配置成功】"), 0u) << reason;
}

}  // namespace

TEST(HostileStrategy, AnAnswerNestedFarTooDeeplyFailsTheStateInsteadOfCrashingTheStart) {
    E2EClient client;
    // One extra member 100,000 levels deep: about 200 KB.
    client.server.SetStrategyAnswer(WithMember(client.Answer(0), "\"x\":" + DeeplyNested(100000)));
    client.Start();
    ExpectFailedTwiceThenPrompted(client, "JSON text nests deeper than 64 levels");
}

// One client per process: each policy is its own test.
class UnknownUpdatePolicy : public ::testing::TestWithParam<int> {};

TEST_P(UnknownUpdatePolicy, FailsTheStateWithTheRetryRuleAndItsPrompt) {
    const int policy = GetParam();
    E2EClient client;
    client.server.SetStrategyAnswer(client.Answer(policy));
    client.Start();
    ExpectFailedTwiceThenPrompted(
        client, "strategy answer field app_update_policy has an unknown value " + std::to_string(policy));
    client.server.SetStrategyAnswer(client.Answer(0));
    PromptBoxPanel::panel->OnConfirmClick();
    ASSERT_TRUE(client.RunUntil(&E2EClient::GameStarted)) << "a good answer after the prompt starts the game";
}

INSTANTIATE_TEST_SUITE_P(HostileStrategy, UnknownUpdatePolicy, ::testing::Values(-1, 4, 7));

TEST(HostileStrategy, AnAnswerLongerThanItsLimitIsRefusedWhileItArrives) {
    E2EClient client;
    client.server.SetStrategyAnswer(WithMember(client.Answer(0), "\"pad\":\"" + std::string(3 << 20, 'p') + "\""));
    client.Start();
    ASSERT_TRUE(client.RunUntil(&PromptBoxPanel::IsOpened));
    EXPECT_EQ(client.Count("【获取策略配置失败】Response body exceeds the limit of 1048576 bytes"), 2u);
    EXPECT_EQ(client.Count("【获取策略配置成功】"), 0u);
}

TEST(HostileStrategy, OnlyTheKnownFieldsAreLoggedWithAddressesHiddenAndLongValuesCut) {
    E2EClient client;
    const std::string longName(5000, 'n');
    std::string answer = WithMember(client.Answer(0), "\"session_token\":\"tok-5ecret\"");
    answer = WithMember(answer, "\"country_name\":\"" + longName + "\"");
    client.server.SetStrategyAnswer(answer);
    client.Start();
    ASSERT_TRUE(client.RunUntil([&] { return client.Count("【获取策略配置成功】") > 0; }));
    std::vector<std::string> lines;
    for (const auto& entry : client.log.entries())
        if (entry.text.find("【获取策略配置成功】") != std::string::npos) lines.push_back(entry.text);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines.front();
    EXPECT_EQ(line.find("session_token"), std::string::npos) << "an unknown field is not logged";
    EXPECT_EQ(line.find("tok-5ecret"), std::string::npos);
    EXPECT_EQ(line.find(client.server.baseUrl()), std::string::npos) << "addresses are hidden";
    EXPECT_NE(line.find("\"resource_url\":\"***\""), std::string::npos);
    EXPECT_NE(line.find("\"country_name\":\"" + longName.substr(0, 128) + "…(5000 bytes)\""), std::string::npos);
    EXPECT_NE(line.find("\"app_update_policy\":0"), std::string::npos) << "the known fields are there";
    EXPECT_LT(line.size(), 2000u);
}
