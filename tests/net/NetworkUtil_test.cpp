/*
 * Checks address parsing, domain lookup, the device identifier and reachability through the static
 * functions of NetworkUtil. Lookups are steered by replacing the resolver's function, and failures
 * are observed in the engine log and the log point queue. Resolver, preferences and queue are
 * shared by the whole process, so the fixture resets preferences and queue before a test and the
 * resolver and queue after it.
 */
#include "net/connection/NetworkUtil.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "assets/patch/PolicyUtil.h"
#include "core/Debuger.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/io/HostResolver.h"

using platform::engine::HostResolver;
using platform::engine::LogType;

namespace {
struct NetworkUtilTest : ::testing::Test {
    kdvtest::EngineFixture f;
    void SetUp() override {
        LogPointManager::ResetForTests();
        // Records stay queued: nothing listens there.
        LogPointManager::Instance().logUrl = "http://127.0.0.1:9/log";
        NetworkUtil::ResetPlainPrefs();
    }
    void TearDown() override {
        // An empty function removes the override; without this a later test would still get the
        // fake answers.
        HostResolver::SetLookupOverride({});
        LogPointManager::ResetForTests();
    }
};
}  // namespace

TEST_F(NetworkUtilTest, IpLiteralTable) {
    // The text must be a bare literal: a scheme, a port, a leading space or a missing octet makes
    // it fail. An IPv6 address with an embedded IPv4 tail still counts.
    const std::vector<std::pair<std::string, bool>> rows = {{"127.0.0.1", true},
                                                            {"10.0.0.255", true},
                                                            {"::1", true},
                                                            {"2001:db8::8a2e:370:7334", true},
                                                            {"::ffff:1.2.3.4", true},
                                                            {"", false},
                                                            {"localhost", false},
                                                            {"256.1.1.1", false},
                                                            {"1.2.3", false},
                                                            {"http://1.2.3.4", false},
                                                            {" 1.2.3.4", false},
                                                            {"1.2.3.4:80", false}};
    for (const auto& [text, ip] : rows) EXPECT_EQ(NetworkUtil::IsIPAddress(text), ip) << text;
}

TEST_F(NetworkUtilTest, ResolvesWithoutTheSchemeAndPrefersIPv4) {
    // No override is set yet, so this name goes to the normal lookup. The log line keeps the full
    // text with its scheme, although the lookup drops it.
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("https://localhost", "9.9.9.9"), "127.0.0.1");
    EXPECT_TRUE(f.log.Contains(LogType::Log, "域名：https://localhost 转IP：127.0.0.1"));
    std::vector<std::string> asked;
    HostResolver::SetLookupOverride([&](const std::string& name) -> std::vector<std::string> {
        asked.push_back(name);
        if (name == "v6.test") return {"2001:db8::1", "2001:db8::2"};
        return {"2001:db8::3", "10.0.0.1", "10.0.0.2"};
    });
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("http://v6.test", ""), "2001:db8::1");
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("mixed.test", ""), "10.0.0.1");
    EXPECT_EQ(asked, (std::vector<std::string>{"v6.test", "mixed.test"}));
    EXPECT_TRUE(LogPointManager::Instance().mLogQueue.empty());
}

TEST_F(NetworkUtilTest, FailureAnswersTheFallbackWithOneLogPoint) {
    HostResolver::SetLookupOverride(
        [](const std::string&) -> std::vector<std::string> { throw std::runtime_error("No such host is known"); });
    // The resolver's exception does not reach the caller; the second argument comes back instead.
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("https://gw.test", "10.0.0.7"), "10.0.0.7");
    EXPECT_TRUE(f.log.Contains(LogType::Error, "域名转IP失败 https://gw.test 备选IP：10.0.0.7 错误："));
    auto& queue = LogPointManager::Instance().mLogQueue;
    ASSERT_EQ(queue.size(), 1u);
    // The three custom pairs fill positions 0 to 2, so the fields common to log points start at
    // position 3.
    const auto& record = queue.front();
    EXPECT_EQ(record[0].first, "fullDomain");
    EXPECT_EQ(record[0].second, "https://gw.test");
    EXPECT_EQ(record[1].first, "defaultIP");
    EXPECT_EQ(record[2].first, "error");
    EXPECT_NE(record[2].second->find("No such host is known"), std::string::npos);
    EXPECT_EQ(record[3].second, "NETWORK_IPERROR");
    EXPECT_EQ(record[5].second, "11");

    // An empty address list counts as a failure just like an exception. The fallback is returned
    // even when it is itself empty, and a second record is queued.
    HostResolver::SetLookupOverride([](const std::string&) { return std::vector<std::string>{}; });
    EXPECT_EQ(NetworkUtil::GetIPFromDomain("empty.test", ""), "");
    EXPECT_EQ(queue.size(), 2u);
}

TEST_F(NetworkUtilTest, DeviceIdentifierFallsBackToAStableRandomOne) {
    // The engine's own identifier wins while it is not empty; clearing it below forces the
    // generated one.
    EXPECT_EQ(NetworkUtil::GetMacAddress(), f.engine->device().deviceUniqueIdentifier);
    f.engine->device().deviceUniqueIdentifier.clear();
    NetworkUtil::SeedRandom(7);
    platform::engine::WallClock::SetSourceForTests(
        [] { return platform::engine::WallClock::LocalTime{4, 5, 6, 0, 2026, 12, 26}; });
    const auto first = NetworkUtil::GetMacAddress();
    // The real clock is restored before the first fatal assertion, so a failure there cannot leave
    // the fixed time behind for other tests.
    platform::engine::WallClock::SetSourceForTests({});
    // The identifier is a 19-character date and time followed by six random digits, with no
    // separator between them.
    ASSERT_EQ(first.size(), 19u + 6u);
    EXPECT_EQ(first.substr(0, 19), "12/26/2026 04:05:06");
    const auto digits = std::stoi(first.substr(first.size() - 6));
    // A lower bound of 100000 is what keeps the number at six digits, and so the total length
    // constant.
    EXPECT_GE(digits, 100000);
    EXPECT_LT(digits, 999999);
    EXPECT_EQ(NetworkUtil::GetMacAddress(), first);
    // A restart reads the stored value back.
    auto stored = NetworkUtil::plainPrefs().get(NetworkUtil::RandomMacAddressKey);
    // Clearing the preferences and putting back just the saved value imitates a new process. The
    // clock now runs on real time, so a newly generated identifier would begin with a different
    // date.
    NetworkUtil::ResetPlainPrefs();
    NetworkUtil::plainPrefs().set(NetworkUtil::RandomMacAddressKey, *stored);
    EXPECT_EQ(NetworkUtil::GetMacAddress(), first);
}

TEST_F(NetworkUtilTest, Reachability) {
    using R = platform::engine::NetworkReachability;
    for (auto [r, ok] : std::vector<std::pair<R, bool>>{{R::NotReachable, false},
                                                        {R::ReachableViaCarrierDataNetwork, true},
                                                        {R::ReachableViaLocalAreaNetwork, true}}) {
        // Mobile data and local network both count as connected. NetworkError is checked beside
        // CheckNetwork because the two must stay exact opposites.
        f.engine->application().internetReachability = r;
        EXPECT_EQ(NetworkUtil::CheckNetwork(), ok);
        EXPECT_EQ(NetworkUtil::NetworkError(), !ok);
    }
}
